// Tests of the settings store: typed values, keys that look like SQL, durability across a killed process,
// and the fallbacks for a store file that cannot be used.
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/log_capture.h"

namespace {

using engine::SettingsStore;

// A fresh folder per test, removed afterwards.
class TempFolder {
  public:
    // mkdtemp writes the chosen letters over the six X characters in place, so the pattern has to
    // be a local, writable string. The pointer it returns points into that same buffer, and path_
    // takes its own copy before the buffer goes away.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumatile-store-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // The error_code form reports a failed removal through ec instead of throwing, since an
    // exception leaving a destructor would end the whole test run.
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Reads the file as raw bytes, with no newline translation, so damaged contents can be compared
// exactly. A file that cannot be opened reads as an empty string, so comparing the result with
// non-empty contents also proves that the file exists.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same behaviour is expected of a store on disk and of one in memory.
struct StoreKind {
    const char* name;
    bool onDisk;
};

class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // Runs before each test body, so each one starts with an empty store of the kind its parameter
    // names.
    void SetUp() override {
        store = GetParam().onDisk ? SettingsStore::Open(folder.path() / "settings.db")
                                  : SettingsStore::OpenInMemory();
    }
    // Declared before the store because members are destroyed in reverse order: the store is
    // closed first, and only then is the folder under it removed.
    TempFolder folder;
    std::unique_ptr<SettingsStore> store;
};

// The last argument turns the parameter into the test name's suffix, giving names that end in
// /File and /Memory. gtest accepts only letters, digits and underscores there, which limits what
// StoreKind::name may hold.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreTest,
                         ::testing::Values(StoreKind{"File", true}, StoreKind{"Memory", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_P(SettingsStoreTest, AbsentKeysAnswerTheDefault) {
    EXPECT_FALSE(store->HasKey("TotalCoinCount"));
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 0);
    EXPECT_EQ(store->GetInt("TotalCoinCount", 50), 50);
    EXPECT_EQ(store->GetFloat("countTime", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("AdDistSave", "none"), "none");
}

// Floats are compared with EXPECT_EQ on purpose: 0.1f has no exact binary form, so storing it as
// rounded decimal text could come back as a neighbouring value.
TEST_P(SettingsStoreTest, ValuesComeBackExactly) {
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetFloat("tenth", 0.1f);
    store->SetFloat("negative", -12345.678f);
    store->SetString("empty", "");
    // The explicit length keeps the embedded NUL: 4 letters, the NUL and 3 letters make 8 bytes.
    // Without it the string would be built as just "with" and the test would prove nothing.
    store->SetString("text", std::string("with\0nul", 8));
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store->GetFloat("negative"), -12345.678f);
    // A stored empty string still counts as present, so the getter must return it and not the
    // caller's default.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("text"), std::string("with\0nul", 8));
}

// Each row stores one type; the getters of the other two types must answer their defaults.
TEST_P(SettingsStoreTest, AGetOfAnotherTypeAnswersTheDefault) {
    struct Case {
        const char* stored;
        std::function<void(SettingsStore&)> set;
        bool intReadable, floatReadable, stringReadable;
    };
    // The rows share the key "k" and the store is not emptied between them, so each row also
    // checks that a Set replaces the earlier value together with its type. After the float row,
    // for example, the int 3 of the first row must be gone.
    const std::vector<Case> cases{
        {"int 3", [](SettingsStore& s) { s.SetInt("k", 3); }, true, false, false},
        {"float 3", [](SettingsStore& s) { s.SetFloat("k", 3.0f); }, false, true, false},
        {"string \"3\"", [](SettingsStore& s) { s.SetString("k", "3"); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        c.set(*store);
        EXPECT_TRUE(store->HasKey("k"));
        // The defaults differ from the stored 3, so a silent conversion would show: reading the
        // float 3 as an int has to give -1, not 3.
        EXPECT_EQ(store->GetInt("k", -1), c.intReadable ? 3 : -1);
        EXPECT_EQ(store->GetFloat("k", -1.0f), c.floatReadable ? 3.0f : -1.0f);
        EXPECT_EQ(store->GetString("k", "d"), c.stringReadable ? "3" : "d");
    }
}

TEST_P(SettingsStoreTest, OverwriteDeleteAndDeleteAll) {
    store->SetInt("TotalCoinCount", 50);
    store->SetInt("TotalCoinCount", 75);
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 75);
    // One key holds one value of one type. Storing a string over the int 75 must leave no int
    // behind, so the next GetInt falls back to its default of -1.
    store->SetString("TotalCoinCount", "many");
    EXPECT_EQ(store->GetInt("TotalCoinCount", -1), -1);
    EXPECT_EQ(store->GetString("TotalCoinCount"), "many");

    store->SetInt("RectBest", 900);
    store->SetFloat("HexBest", 1.0f);
    // The names come back sorted and not in the order they were set: TotalCoinCount was stored
    // first, yet it is listed last.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"HexBest", "RectBest", "TotalCoinCount"}));
    store->DeleteKey("TotalCoinCount");
    // Deleting a key that was never set must do nothing, and the two other entries checked below
    // have to survive it.
    store->DeleteKey("NeverSet");
    EXPECT_FALSE(store->HasKey("TotalCoinCount"));
    EXPECT_EQ(store->GetInt("RectBest"), 900);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"HexBest", "RectBest"}));

    store->SetFloat("countTime", 1.5f);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("RectBest"));
    EXPECT_FALSE(store->HasKey("countTime"));
    EXPECT_TRUE(store->Keys().empty());
    // DeleteAll empties the store but must leave it usable, so a Set afterwards has to work as on
    // a new one.
    store->SetInt("RectBest", 1);
    EXPECT_EQ(store->GetInt("RectBest"), 1);
}

// Keys and values are data, never SQL: each of these must be stored under exactly itself.
TEST_P(SettingsStoreTest, KeysAndValuesAreNeverInterpretedAsSql) {
    const std::vector<std::string> keys{
        "it's",
        "\"quoted\"",
        "'; DROP TABLE settings; --",
        "a' OR '1'='1",
        "%",
        "_",
        "?1",
        "back\\slash",
        "",
        "金币",
        "ключ 🙂",
    };
    // All the keys are written before any is read back, each with its own number from 100 to 110.
    // If two keys were treated as the same, the later write would replace the earlier value and
    // the read loop would find the wrong number.
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100);
    }
    // These two keys would exist only if a quote had cut a name short, as in "a' OR ...", or had
    // been dropped, as in "it's".
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("its"));

    // Pasted into the text of a DELETE, this key would make the condition true for every row. The
    // check on "it's" shows that only the one entry went.
    store->DeleteKey("a' OR '1'='1");
    EXPECT_FALSE(store->HasKey("a' OR '1'='1"));
    EXPECT_TRUE(store->HasKey("it's"));

    const std::string value = "Robert'); DROP TABLE settings;-- \"计时已经结束！\" ✓";
    store->SetString("it's", value);
    EXPECT_EQ(store->GetString("it's"), value);
    // The key at index 9 still holds 100 + 9, so neither the delete nor the SQL-like value
    // disturbed the other entries.
    EXPECT_EQ(store->GetInt("金币"), 109);
}

TEST(SettingsStoreFile, ValuesSurviveClosingAndReopening) {
    TempFolder folder;
    const auto file = folder.path() / "settings.db";
    {
        // The inner scope destroys this store at its closing brace, so the second Open below reads
        // what reached the file and not a live object.
        auto store = SettingsStore::Open(file);
        store->SetInt("TotalCoinCount", 125);
        store->SetFloat("countTime", 42.25f);
        store->SetString("AdDistSave", "[{\"a\":1}]");
        store->SetInt("Removed", 1);
        // Deletions have to be as durable as Sets, so the key must still be absent after
        // reopening.
        store->DeleteKey("Removed");
    }
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 125);
    EXPECT_EQ(store->GetFloat("countTime"), 42.25f);
    EXPECT_EQ(store->GetString("AdDistSave"), "[{\"a\":1}]");
    EXPECT_FALSE(store->HasKey("Removed"));
}

// The process dies the instant the writer has the Sets in the file: no destructor, no close, no checkpoint.
TEST(SettingsStoreFile, ASetSurvivesTheProcessBeingKilledOnceWritten) {
    TempFolder folder;
    const auto file = folder.path() / "nested" / "settings.db";
    // The child opens its own store after the fork, and the parent opens the file only once the
    // child is dead, so no open store is ever shared between the two processes.
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto store = SettingsStore::Open(file);
        store->SetInt("TotalCoinCount", 10);
        store->SetInt("TotalCoinCount", 77);
        store->SetString("AdDistSave", "kept");
        // A Set may return before its data is in the file, so the kill must come after this wait.
        // SIGKILL cannot be caught, which rules out any cleanup. The _exit is reached only if
        // raise fails, and the parent then sees a normal exit and fails the test.
        store->WaitForWrites();
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child really died from the kill. A child that exited by itself would make
    // the checks on the stored values meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 77);
    EXPECT_EQ(store->GetString("AdDistSave"), "kept");
}

TEST(SettingsStoreFile, CreatesMissingParentFolders) {
    TempFolder folder;
    const auto file = folder.path() / "a" / "b" / "settings.db";
    auto store = SettingsStore::Open(file);
    store->SetInt("k", 1);
    // Falling back to memory would also accept the Set without complaint, so only the file's
    // existence proves that both missing folders were made.
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A store that cannot live where asked still works for this run, in memory, and says so in the log.
TEST(SettingsStoreFile, AnUnusablePlaceFallsBackToMemory) {
    TempFolder folder;
    std::ofstream(folder.path() / "plain-file") << "not a folder";
    std::filesystem::create_directory(folder.path() / "a-folder");
    const std::vector<std::filesystem::path> places{
        folder.path() / "plain-file" / "settings.db",  // the parent is a file
        folder.path() / "a-folder",                    // the store file is a folder
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.string());
        // A new capture for each place, so a line logged for the first cannot satisfy the check
        // for the second.
        LogCapture log;
        auto store = SettingsStore::Open(place);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(log.lines.empty());
        store->SetInt("TotalCoinCount", 60);
        EXPECT_EQ(store->GetInt("TotalCoinCount"), 60);
    }
    // Whatever blocked the store belongs to someone else: the folder must still be a folder and
    // the plain file must keep its contents.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "a-folder"));
    EXPECT_EQ(ReadBytes(folder.path() / "plain-file"), "not a folder");
}

// A damaged file is kept aside for inspection and a fresh store, on disk, takes its place.
TEST(SettingsStoreFile, ADamagedFileIsMovedAsideAndReplaced) {
    TempFolder folder;
    const auto file = folder.path() / "settings.db";
    const std::string garbage = "this is certainly not a database, but it is long enough to have a header";
    std::ofstream(file, std::ios::binary) << garbage;
    {
        LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_FALSE(log.lines.empty());
        EXPECT_FALSE(store->HasKey("TotalCoinCount"));
        store->SetInt("TotalCoinCount", 50);
    }
    auto aside = file;
    // Appends to the file name itself, giving "settings.db.corrupt" beside the original, where /=
    // would have named an entry inside it.
    aside += ".corrupt";
    EXPECT_EQ(ReadBytes(aside), garbage);
    // Reopening shows that the replacement store was on disk, because a value kept only in memory
    // would be gone by now.
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("TotalCoinCount"), 50);
}

// A valid header over damaged pages: the store must notice rather than answer from broken data.
TEST(SettingsStoreFile, DamageInsideAValidFileIsNoticed) {
    TempFolder folder;
    const auto file = folder.path() / "settings.db";
    {
        auto store = SettingsStore::Open(file);
        // 400 values of 40 bytes are 16000 bytes before keys and overhead, enough to pass the
        // 12288 bytes that the size check below asks for.
        for (int i = 0; i < 400; ++i)
            store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    const auto size = std::filesystem::file_size(file);
    // The damage covers bytes 4096 to 12287. The file must be longer than that, or the write would
    // extend it instead of only spoiling existing data.
    ASSERT_GT(size, 3u * 4096);
    {
        // Opening for both reading and writing keeps the existing contents, where output alone
        // would truncate the file. The first 4096 bytes stay untouched, so the header remains
        // valid.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        const std::string noise(2 * 4096, '\xA5');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    auto store = SettingsStore::Open(file);
    EXPECT_FALSE(log.lines.empty());
    auto aside = file;
    aside += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(aside));
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);
}

}  // namespace
