// The settings store on SQLite: one table of key → value, where the value's own SQLite type (integer,
// real, text) tells which Get may read it.
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// Statements prepared once per connection, in this order.
enum Statement { kSelect, kUpsert, kDelete, kDeleteAll, kKeys, kStatementCount };

constexpr std::array<const char*, kStatementCount> kStatementSql{
    "SELECT value FROM settings WHERE key = ?1",
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
    "excluded.value",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "SELECT key FROM settings ORDER BY key",
};

// The value column has no declared type, so SQLite keeps each value in the type it was bound with.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";

enum class OpenResult { Ok, Corrupt, Failed };

// An empty view may carry no pointer, which SQLite would take for NULL rather than "".
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    return sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

bool IsCorruptCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, kStatementCount> statements{};
    std::mutex mutex;  // the prepared statements are shared, so one call at a time

    ~Impl() { Close(); }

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

    OpenResult Open(const std::string& target, bool inMemory) {
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            LogError("settings store: cannot open {}: {}", target, Error());
            Close();
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(db, 1);
        // Another instance of the game may hold the file for a moment.
        sqlite3_busy_timeout(db, 2000);
        rc = Setup(inMemory);
        if (rc != SQLITE_OK) {
            LogError("settings store: cannot use {}: {}", target, sqlite3_errstr(rc));
            Close();
            return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
        }
        // A write-protected file opens read-only; its Sets would all fail, so treat it as unusable.
        if (sqlite3_db_readonly(db, "main") == 1) {
            LogError("settings store: {} is read-only", target);
            Close();
            return OpenResult::Failed;
        }
        return OpenResult::Ok;
    }

    // WAL with a synced commit: each Set is one transaction that is on disk when it returns.
    int Setup(bool inMemory) {
        int rc = SQLITE_OK;
        if (!inMemory) {
            if ((rc = Exec("PRAGMA journal_mode = WAL")) != SQLITE_OK)
                return rc;
            if ((rc = Exec("PRAGMA synchronous = FULL")) != SQLITE_OK)
                return rc;
            if ((rc = QuickCheck()) != SQLITE_OK)
                return rc;
        }
        if ((rc = Exec(kSchema)) != SQLITE_OK)
            return rc;
        for (int i = 0; i < kStatementCount; ++i) {
            rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                    nullptr);
            if (rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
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

    // Steps a write statement to its end; a failure is logged and leaves the old value in place.
    void Write(sqlite3_stmt* s, std::string_view key) {
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            LogError("settings store: cannot write \"{}\": {}", key, Error());
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }

    // Calls read(statement) with the key's row when it exists; answers what read answered, or fallback.
    template <class T, class F>
    T Lookup(std::string_view key, T fallback, F&& read) {
        std::lock_guard lock(mutex);
        sqlite3_stmt* s = Bound(kSelect, key);
        T result = fallback;
        int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            result = read(s);
        else if (rc != SQLITE_DONE)
            LogError("settings store: cannot read \"{}\": {}", key, Error());
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return result;
    }
};

namespace {

// Moves a damaged store file and its journal aside so a fresh store can take its place.
void MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::filesystem::rename(file, aside, ec);
    if (ec)
        LogError("settings store: cannot move {} aside: {}", file.string(), ec.message());
    std::filesystem::path wal = file;
    wal += "-wal";
    std::filesystem::path walAside = aside;
    walAside += "-wal";
    if (std::filesystem::exists(wal, ec))
        std::filesystem::rename(wal, walAside, ec);
    std::filesystem::path shm = file;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    LogWarning("settings store: {} was damaged and was moved to {}", file.string(), aside.string());
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SettingsStore::~SettingsStore() = default;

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
    if (result != OpenResult::Ok) {
        LogError("settings store: keeping settings in memory only; they will be lost on exit");
        return OpenInMemory();
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    if (impl->Open(":memory:", true) != OpenResult::Ok)
        std::terminate();  // only when out of memory
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(impl)));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return impl_->Lookup(key, defaultValue, [&](sqlite3_stmt* s) {
        return sqlite3_column_type(s, 0) == SQLITE_INTEGER ? sqlite3_column_int(s, 0) : defaultValue;
    });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return impl_->Lookup(key, defaultValue, [&](sqlite3_stmt* s) {
        return sqlite3_column_type(s, 0) == SQLITE_FLOAT ? static_cast<float>(sqlite3_column_double(s, 0))
                                                         : defaultValue;
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->Lookup(key, std::string(defaultValue), [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
            return std::string(defaultValue);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    });
}

void SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->Bound(kUpsert, key);
    sqlite3_bind_int(s, 2, value);
    impl_->Write(s, key);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->Bound(kUpsert, key);
    sqlite3_bind_double(s, 2, static_cast<double>(value));
    impl_->Write(s, key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->Bound(kUpsert, key);
    BindText(s, 2, value);
    impl_->Write(s, key);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return impl_->Lookup(key, false, [](sqlite3_stmt*) { return true; });
}

std::vector<std::string> SettingsStore::Keys() const {
    std::lock_guard lock(impl_->mutex);
    sqlite3_stmt* s = impl_->Fresh(kKeys);
    std::vector<std::string> keys;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    if (rc != SQLITE_DONE)
        LogError("settings store: cannot list the keys: {}", impl_->Error());
    sqlite3_reset(s);
    return keys;
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    impl_->Write(impl_->Bound(kDelete, key), key);
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(impl_->mutex);
    impl_->Write(impl_->Fresh(kDeleteAll), "*");
}

}  // namespace engine
