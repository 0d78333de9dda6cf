// The settings store on SQLite: one table of key → value, where the value's own SQLite type (integer,
// real, text) tells which Get may read it.
#include "engine/store/settings_store.h"

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/corrupt_copies.h"
#include "engine/store/data_written.h"

namespace engine {
namespace {

// Statements prepared once per connection, in this order.
enum Statement { kSelectAll, kUpsert, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kStatementCount };

constexpr std::array<const char*, kStatementCount> kStatementSql{
    "SELECT key, value FROM settings",
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Start-up may wait for another instance of the game; the writer waits no longer than this and keeps the
// values in memory instead.
constexpr int kOpenBusyMs = 2000;
constexpr int kWriteBusyMs = 5;
// The last try before the process ends waits this long for another program's lock to go.
constexpr int kExitBusyMs = 1000;
// Writes that failed are tried again together, at most this often.
constexpr double kRetrySeconds = 1;
// A call that holds its caller longer than this is logged: it would show as a stutter.
constexpr double kSlowWriteSeconds = 0.02;

// A stored value; monostate: one of a kind no Get reads (a blob or a null another program wrote).
using Value = std::variant<std::monostate, int, double, std::string>;
// A change waiting to be written; nothing: the key is to be deleted.
using Pending = std::optional<Value>;
using Changes = std::map<std::string, Pending, std::less<>>;

// The changes made under one hold, newest per key, which wait for its release before the writer sees them.
struct Held {
    uint64_t hold = 0;
    Changes changes;
    bool deleteAll = false;  // every key before these changes is deleted
};

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";

enum class OpenResult { Ok, Corrupt, ReadOnly, Locked, Failed };

// An empty view may carry no pointer, which SQLite would take for NULL rather than "".
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

bool IsLockedCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorruptCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

// Logs a call that held its caller long, timed on the system's steady clock whatever clock the retries
// follow, with the thread's context switches meanwhile: voluntary ones mean it waited (for the mutex, for
// the disk), involuntary ones that the system ran something else.
class SlowWriteWatch {
  public:
    explicit SlowWriteWatch(const char* call, std::string_view key = {})
        : call_(call), key_(key), start_(SteadySeconds()), switches_(Switches()) {}
    ~SlowWriteWatch() {
        double took = SteadySeconds() - start_;
        if (took <= kSlowWriteSeconds)
            return;
        Switches now = Switches();
        LogWarning(
            "settings store: a write took {:.0f} ms ({} \"{}\"; {} voluntary and {} involuntary switches)",
            took * 1000, call_, key_, now.voluntary - switches_.voluntary,
            now.involuntary - switches_.involuntary);
    }

  private:
    struct Switches {
        long voluntary = 0;
        long involuntary = 0;
        Switches() {
            rusage usage{};
            if (::getrusage(RUSAGE_THREAD, &usage) == 0) {
                voluntary = usage.ru_nvcsw;
                involuntary = usage.ru_nivcsw;
            }
        }
    };
    const char* call_;
    std::string_view key_;
    double start_;
    Switches switches_;
};

namespace {

// The store is a few pages, but SQLite starts each page cache with room for 20 (some 90 KB, made again
// when the journal mode changes) that mostly stays unused while the game runs: pages are allocated as
// they are read instead. It must be set before SQLite starts; where something started it first (a
// test's own database), the default stays.
void AllocatePagesAsRead() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0); });
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;  // after Start, the writer's alone
    std::array<sqlite3_stmt*, kStatementCount> statements{};

    std::mutex mutex;              // everything below; never held while the file is written
    std::condition_variable wake;  // the writer, for a batch or the end
    std::condition_variable idle;  // WaitForWrites, for the writer
    std::thread writer;

    std::map<std::string, Value, std::less<>> stored;  // what the file holds
    // Changes not yet in the file, newest per key; they answer the Gets, and go to the file together.
    Changes pending;
    // Changes made since a hold, oldest hold first: newer than `pending`, and not the writer's until
    // their hold is released.
    std::deque<Held> held;
    uint64_t holds = 0;  // the last hold handed out
    bool pendingDeleteAll = false;
    int deleteAlls = 0;    // DeleteAll calls so far, to tell one made while a batch was written
    bool writing = false;  // the writer has the waiting changes in hand
    bool failing = false;  // the last write failed: the next waits for its retry
    bool stopping = false;
    double nextTry = 0;
    std::set<std::string, std::less<>> failingKeys;       // logged once each until written
    std::vector<std::pair<LogLevel, std::string>> toLog;  // the writer's lines, logged once it lets go
    std::function<double()> now = SteadySeconds;
    // The file this store writes once it can be opened: set when another program held it locked at
    // start, so its settings were read from a copy; the writer opens it before its next batch.
    std::string lockedFile;
    std::string lastError;  // of the last write that failed

    ~Impl() {
        if (writer.joinable()) {
            {
                std::unique_lock lock(mutex);
                idle.wait(lock, [this] { return !writing; });
                stopping = true;
                // Nothing is held back at the end: what still waits gets one more try, whenever the last
                // one was.
                ReleaseHeld(UINT64_MAX);
                writing = HasPending();
            }
            wake.notify_one();
            writer.join();
            ReportLost();
        }
        Close();
    }

    void Close() {
        for (auto*& s : statements) {
            sqlite3_finalize(s);
            s = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
    }

    const char* Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs a statement that answers nothing or whose rows are of no interest; answers the SQLite code.
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // `quiet`: the writer's later tries, whose failures are logged per key instead.
    OpenResult Open(const std::string& target, bool inMemory, bool quiet = false) {
        AllocatePagesAsRead();
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            if (!quiet)
                LogError("settings store: cannot open {}: {}", target, Error());
            Close();
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        // Another program may hold the file for a moment; the writer's later tries never wait long.
        sqlite3_busy_timeout(db, quiet ? kWriteBusyMs : kOpenBusyMs);
        // A write-protected file opens read-only: its values can still be read, not written.
        if (!inMemory && sqlite3_db_readonly(db, "main") == 1)
            return OpenResult::ReadOnly;
        rc = Setup(inMemory);
        if (rc != SQLITE_OK) {
            if (!quiet)
                LogError("settings store: cannot use {}: {}", target, sqlite3_errstr(rc));
            Close();
            return IsCorruptCode(rc)  ? OpenResult::Corrupt
                   : IsLockedCode(rc) ? OpenResult::Locked
                                      : OpenResult::Failed;
        }
        if (!inMemory && sqlite3_db_readonly(db, "main") == 1)
            return OpenResult::ReadOnly;
        sqlite3_busy_timeout(db, kWriteBusyMs);
        return OpenResult::Ok;
    }

    // An in-memory store holding a copy of `source`'s settings.
    bool OpenCopyOf(sqlite3* source) {
        if (Open(":memory:", true) != OpenResult::Ok)
            return false;
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main");
        if (!backup)
            return false;
        int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        return rc == SQLITE_DONE;
    }

    // A store in WAL mode on a read-only file system can be read only as an immutable file, since its
    // shared-memory index cannot be made.
    bool OpenImmutableCopyOf(const std::filesystem::path& file) {
        Close();
        std::string uri = "file:";
        for (char c : file.string()) {
            if (c == '?' || c == '#' || c == '%')
                uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            else
                uri += c;
        }
        uri += "?immutable=1";
        sqlite3* source = nullptr;
        bool copied = sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                      nullptr) == SQLITE_OK &&
                      OpenCopyOf(source);
        sqlite3_close(source);
        return copied;
    }

    // WAL without a sync per commit: each Set is one transaction in the file when it returns, so it survives
    // the process being killed; the disk is synced at checkpoints, so a power cut may lose the last changes
    // but never damages the store. A sync per Set cost 2 ms on an idle disk and over 50 ms on a busy one,
    // too much for a frame that sets the coins.
    // A new file holds nothing to lose, so it is made without waiting for the disk: the switch to WAL and
    // the table cost six syncs on the main thread before the first picture. A power cut in that moment
    // leaves at worst a damaged store without a setting in it, which is kept aside and started afresh.
    int Setup(bool inMemory) {
        int rc = SQLITE_OK;
        const bool fresh = !inMemory && Empty();
        if (fresh && (rc = Exec("PRAGMA synchronous = OFF")) != SQLITE_OK)
            return rc;
        if (!inMemory) {
            if ((rc = Exec("PRAGMA journal_mode = WAL")) != SQLITE_OK)
                return rc;
            if (!fresh && (rc = Exec("PRAGMA synchronous = NORMAL")) != SQLITE_OK)
                return rc;
            if ((rc = QuickCheck()) != SQLITE_OK)
                return rc;
        }
        if ((rc = Exec(kSchema)) != SQLITE_OK)
            return rc;
        if (fresh && (rc = Exec("PRAGMA synchronous = NORMAL")) != SQLITE_OK)
            return rc;
        for (int i = 0; i < kStatementCount; ++i) {
            rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                    nullptr);
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    }

    // A file of no pages: just made, or left empty.
    bool Empty() {
        sqlite3_stmt* count = nullptr;
        bool empty = sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK &&
                     sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int64(count, 0) == 0;
        sqlite3_finalize(count);
        return empty;
    }

    // A file with a valid header can still be damaged inside; the store is small, so check it whole.
    int QuickCheck() {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_OK)
            return rc;
        if (verdict == "ok")
            return SQLITE_OK;
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        LogError("settings store: integrity check: {}", verdict);
        return SQLITE_CORRUPT;
    }

    sqlite3_stmt* Fresh(Statement which) {
        sqlite3_stmt* s = statements[which];
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return s;
    }

    sqlite3_stmt* Bound(Statement which, std::string_view key) {
        sqlite3_stmt* s = Fresh(which);
        BindText(s, 1, key);
        return s;
    }

    // Reads every row into `stored`, then starts the writer.
    bool Start() {
        sqlite3_stmt* s = Fresh(kSelectAll);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            Value value;
            switch (sqlite3_column_type(s, 1)) {
                case SQLITE_INTEGER:
                    value = sqlite3_column_int(s, 1);
                    break;
                case SQLITE_FLOAT:
                    value = sqlite3_column_double(s, 1);
                    break;
                case SQLITE_TEXT:
                    value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                        static_cast<size_t>(sqlite3_column_bytes(s, 1)));
                    break;
                default:
                    break;
            }
            stored.insert_or_assign(std::move(key), std::move(value));
        }
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) {
            LogError("settings store: cannot read the settings: {}", Error());
            return false;
        }
        writer = std::thread([this] { WriteWhatWaits(); });
        return true;
    }

    // Steps a statement to its end; answers whether it got there.
    bool Run(sqlite3_stmt* s) {
        bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return done;
    }

    bool WriteOne(std::string_view key, const Pending& value) {
        if (!value)
            return Run(Bound(kDelete, key));
        sqlite3_stmt* s = Bound(kUpsert, key);
        if (const int* i = std::get_if<int>(&*value))
            sqlite3_bind_int(s, 2, *i);
        else if (const double* d = std::get_if<double>(&*value))
            sqlite3_bind_double(s, 2, *d);
        else if (const std::string* text = std::get_if<std::string>(&*value))
            BindText(s, 2, *text);
        return Run(s);
    }

    // Writes a batch in one transaction; the writer's, without the mutex. Answers the error, if any.
    std::optional<std::string> WriteBatch(const Changes& batch, bool deleteAll) {
        bool ok = Run(Fresh(kBegin));
        if (ok && deleteAll)
            ok = Run(Fresh(kDeleteAll));
        for (auto it = batch.begin(); ok && it != batch.end(); ++it)
            ok = WriteOne(it->first, it->second);
        if (ok)
            ok = Run(Fresh(kCommit));
        if (ok) {
            DataWritten();
            return std::nullopt;
        }
        std::string error = Error();
        if (!sqlite3_get_autocommit(db))
            Run(Fresh(kRollback));
        return error;
    }

    bool HasPending() const { return pendingDeleteAll || !pending.empty(); }

    // The writer's connection: the locked file once it opens; nothing to do otherwise. The error when it
    // still cannot be opened.
    std::optional<std::string> Attach() {
        if (lockedFile.empty())
            return std::nullopt;
        Close();  // the copy the settings were read from
        OpenResult result = Open(lockedFile, false, true);
        if (result == OpenResult::Ok) {
            lockedFile.clear();
            return std::nullopt;
        }
        return result == OpenResult::Locked ? "database is locked" : "cannot be opened";
    }

    // What could not be written at all, said before the process ends.
    void ReportLost() {
        if (!HasPending())
            return;
        std::string keys;
        for (const auto& [key, value] : pending)
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        if (pendingDeleteAll)
            keys += keys.empty() ? "the deletion of every key" : " and the deletion of every key";
        size_t count = pending.size() + (pendingDeleteAll ? 1 : 0);
        LogError("settings store: {} change{} could not be written before exit ({}) and {} lost: {}", count,
                 count == 1 ? "" : "s", lastError, count == 1 ? "is" : "are", keys);
    }

    // The writer thread: takes what waits, writes it with the mutex free, and goes on while more waits and
    // the file takes it; after a failure it waits to be asked again (RetryIfDue).
    void WriteWhatWaits() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return writing || stopping; });
            if (!writing)
                break;
            Changes batch = pending;
            bool deleteAll = pendingDeleteAll;
            int deleteAllsBefore = deleteAlls;
            bool last = stopping;
            lock.unlock();
            std::optional<std::string> error = Attach();
            if (!error) {
                if (last)
                    sqlite3_busy_timeout(db, kExitBusyMs);
                error = WriteBatch(batch, deleteAll);
            }
            lock.lock();
            if (error) {
                failing = true;
                lastError = *error;
                if (!last)
                    Failed(batch, deleteAll, *error);
            } else {
                Wrote(batch, deleteAll, deleteAllsBefore);
            }
            // The log is a file too: it is written with the mutex free.
            if (!toLog.empty()) {
                std::vector<std::pair<LogLevel, std::string>> lines;
                lines.swap(toLog);
                lock.unlock();
                for (const auto& [level, line] : lines)
                    LogLine(level, line);
                lock.lock();
            }
            writing = !error && HasPending() && !stopping;
            if (!writing)
                idle.notify_all();
        }
    }

    // The batch is in the file: it becomes what the file holds, and leaves the waiting changes unless a
    // newer one came for its key (or a DeleteAll came after it).
    void Wrote(const Changes& batch, bool deleteAll, int deleteAllsBefore) {
        failing = false;
        if (deleteAll) {
            stored.clear();
            failingKeys.clear();
        }
        for (const auto& [key, value] : batch) {
            if (value)
                stored.insert_or_assign(key, *value);
            else if (auto it = stored.find(key); it != stored.end())
                stored.erase(it);
        }
        if (deleteAlls != deleteAllsBefore)
            return;
        pendingDeleteAll = false;
        for (const auto& [key, value] : batch) {
            if (auto it = pending.find(key); it != pending.end() && it->second == value)
                pending.erase(it);
            Written(key);
        }
    }

    // Hands what waits to the writer; a try that fails is not repeated for a second.
    void Kick() {
        if (writing || !HasPending())
            return;
        writing = true;
        nextTry = now() + kRetrySeconds;
        wake.notify_one();
    }

    // A change: it answers the Gets at once, and goes to the file with the writer's next batch; while the
    // file refuses writes it waits in memory for the retry.
    void Put(std::string_view key, Pending value) {
        // The interface and the play step store the same prices and counters often; a value the key
        // already holds costs the writer no commit.
        const Value* current = Current(key);
        if (value ? current && *current == *value : !current)
            return;
        if (!held.empty()) {
            held.back().changes.insert_or_assign(std::string(key), std::move(value));
            return;
        }
        pending.insert_or_assign(std::string(key), std::move(value));
        if (!failing)
            Kick();
    }

    void DeleteAll() {
        if (!held.empty()) {
            held.back().changes.clear();
            held.back().deleteAll = true;
            return;
        }
        DeletePendingAll();
        if (!failing)
            Kick();
    }

    void DeletePendingAll() {
        pending.clear();
        pendingDeleteAll = true;
        ++deleteAlls;
    }

    // The changes held by `hold` and every earlier one join what the writer takes, in their order.
    void ReleaseHeld(uint64_t hold) {
        bool released = false;
        while (!held.empty() && held.front().hold <= hold) {
            Held& first = held.front();
            if (first.deleteAll)
                DeletePendingAll();
            for (auto& [key, value] : first.changes)
                pending.insert_or_assign(key, std::move(value));
            released = released || first.deleteAll || !first.changes.empty();
            held.pop_front();
        }
        if (released && !failing)
            Kick();
    }

    bool HasHeld() const {
        return std::any_of(held.begin(), held.end(),
                           [](const Held& h) { return h.deleteAll || !h.changes.empty(); });
    }

    void RetryIfDue() {
        if (HasPending() && !writing && (!failing || now() >= nextTry))
            Kick();
    }

    // Logs each key of a failed batch once, however often its write fails again.
    void Failed(const Changes& batch, bool deleteAll, const std::string& error) {
        if (deleteAll && failingKeys.insert("*").second)
            toLog.emplace_back(
                LogLevel::Error,
                fmt::format("settings store: cannot delete all keys: {}; tried again later", error));
        for (const auto& [key, value] : batch)
            if (failingKeys.insert(key).second)
                toLog.emplace_back(
                    LogLevel::Error,
                    fmt::format(
                        "settings store: cannot write \"{}\": {}; kept in memory and tried again later", key,
                        error));
    }

    void Written(std::string_view key) {
        if (auto it = failingKeys.find(key); it != failingKeys.end()) {
            failingKeys.erase(it);
            toLog.emplace_back(LogLevel::Info, fmt::format("settings store: \"{}\" is written", key));
        }
    }

    // The key's value as the Gets see it: the newest held or waiting change, or what the file holds;
    // nothing when absent.
    const Value* Current(std::string_view key) const {
        for (auto h = held.rbegin(); h != held.rend(); ++h) {
            if (auto it = h->changes.find(key); it != h->changes.end())
                return it->second ? &*it->second : nullptr;
            if (h->deleteAll)
                return nullptr;
        }
        if (auto it = pending.find(key); it != pending.end())
            return it->second ? &*it->second : nullptr;
        if (pendingDeleteAll)
            return nullptr;
        auto it = stored.find(key);
        return it == stored.end() ? nullptr : &it->second;
    }

    // The key's value when it is there and of type T, else the fallback.
    template <class T>
    T Lookup(std::string_view key, T fallback) {
        std::lock_guard lock(mutex);
        RetryIfDue();
        const Value* value = Current(key);
        if (const T* v = value ? std::get_if<T>(value) : nullptr)
            return *v;
        return fallback;
    }
};

namespace {

// Moves a damaged store file and its journal aside so a fresh store can take its place.
void MoveAside(const std::filesystem::path& file) {
    MoveAsideAsCorrupt(file);
    std::filesystem::path wal = file;
    wal += "-wal";
    MoveAsideAsCorrupt(wal);
    std::filesystem::path shm = file;
    shm += "-shm";
    std::error_code ec;
    std::filesystem::remove(shm, ec);
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::Started(std::unique_ptr<Impl> impl) {
    if (impl->Start())
        return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
    LogError("settings store: keeping settings in memory only; they will be lost on exit");
    return OpenInMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        LogError("settings store: cannot create {}: {}", file.parent_path().string(), ec.message());

    auto impl = std::make_unique<Impl>();
    OpenResult result = impl->Open(file.string(), false);
    if (result == OpenResult::Corrupt) {
        MoveAside(file);
        result = impl->Open(file.string(), false);
    }
    if (result == OpenResult::ReadOnly) {
        auto copy = std::make_unique<Impl>();
        bool copied = copy->OpenCopyOf(impl->db);
        impl->Close();
        if (!copied)
            copied = copy->OpenImmutableCopyOf(file);
        if (copied) {
            LogError(
                "settings store: {} is read-only; its settings are used in memory and changes are lost "
                "on exit",
                file.string());
            return Started(std::move(copy));
        }
        LogError("settings store: {} is read-only and cannot be read: {}", file.string(), copy->Error());
    }
    if (result == OpenResult::Locked) {
        // Another program holds it: its settings are read from the file as it stands, and the changes go
        // to it once it lets go.
        auto copy = std::make_unique<Impl>();
        if (copy->OpenImmutableCopyOf(file)) {
            LogError(
                "settings store: {} is locked by another program; its settings are read and the changes "
                "wait in memory until it lets go",
                file.string());
            copy->lockedFile = file.string();
            return Started(std::move(copy));
        }
        result = OpenResult::Failed;
    }
    if (result == OpenResult::Failed) {
        // A full disk or a folder the game may not write: the settings may still be readable.
        auto copy = std::make_unique<Impl>();
        std::error_code exists;
        if (std::filesystem::is_regular_file(file, exists) && copy->OpenImmutableCopyOf(file)) {
            LogError(
                "settings store: {} cannot be written; its settings are used in memory and changes are "
                "lost on exit",
                file.string());
            return Started(std::move(copy));
        }
    }
    if (result != OpenResult::Ok) {
        LogError("settings store: keeping settings in memory only; they will be lost on exit");
        return OpenInMemory();
    }
    return Started(std::move(impl));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    if (impl->Open(":memory:", true) != OpenResult::Ok || !impl->Start())
        std::terminate();  // only when out of memory
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

void SettingsStore::SetClock(std::function<double()> now) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = now ? std::move(now) : SteadySeconds;
}

void SettingsStore::RetryPendingWrites() {
    SlowWriteWatch watch("RetryPendingWrites");
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
}

bool SettingsStore::HasPendingWrites() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->HasPending() || impl_->HasHeld();
}

uint64_t SettingsStore::Hold() {
    std::lock_guard lock(impl_->mutex);
    impl_->held.push_back({++impl_->holds, {}, false});
    return impl_->holds;
}

void SettingsStore::Release(uint64_t hold) {
    std::lock_guard lock(impl_->mutex);
    impl_->ReleaseHeld(hold);
}

void SettingsStore::WaitForWrites() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return !impl_->writing; });
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return impl_->Lookup(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return static_cast<float>(impl_->Lookup(key, static_cast<double>(defaultValue)));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->Lookup(key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int value) {
    SlowWriteWatch watch("SetInt", key);
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    impl_->Put(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    SlowWriteWatch watch("SetFloat", key);
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    impl_->Put(key, static_cast<double>(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SlowWriteWatch watch("SetString", key);
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    impl_->Put(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    return impl_->Current(key) != nullptr;
}

std::vector<std::string> SettingsStore::Keys() const {
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    std::set<std::string> keys;
    if (!impl_->pendingDeleteAll)
        for (const auto& [key, value] : impl_->stored)
            keys.insert(key);
    auto apply = [&keys](const Changes& changes) {
        for (const auto& [key, value] : changes) {
            if (value)
                keys.insert(key);
            else
                keys.erase(key);
        }
    };
    apply(impl_->pending);
    for (const Held& h : impl_->held) {
        if (h.deleteAll)
            keys.clear();
        apply(h.changes);
    }
    return {keys.begin(), keys.end()};
}

void SettingsStore::DeleteKey(std::string_view key) {
    SlowWriteWatch watch("DeleteKey", key);
    std::lock_guard lock(impl_->mutex);
    impl_->RetryIfDue();
    impl_->Put(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    SlowWriteWatch watch("DeleteAll");
    std::lock_guard lock(impl_->mutex);
    impl_->DeleteAll();
}

}  // namespace engine
