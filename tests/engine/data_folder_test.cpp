// Tests of the data folder: plain names only, atomic replacement even when the writer is killed, cleanup of
// temporaries, and a game without a data folder.
#include "engine/store/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::DataFolder;

// Runs the data folder against real files in a fresh temporary directory for each test. The folder
// under test sits one level below that directory and does not exist at first, so the tests see
// both its creation and anything written beside it. A log sink collects the lines above plain
// information, and tests check them along with the bytes and the folder's listing. The last two
// tests fork a writer, let it die during a replacement, and inspect from the parent what it left
// on disk.
class DataFolderTest : public ::testing::Test {
  protected:
    DataFolderTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumatile-data-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
        base = ::mkdtemp(pattern.data());
        root = base / "data";
        // The sink captures this fixture, so it has to be put back before the fixture goes away.
        previousSink = engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info)
                logged.emplace_back(line);
        });
    }
    ~DataFolderTest() override {
        // Done in the destructor's body, while `logged` still exists for any line that arrives
        // until then.
        engine::SetLogSink(std::move(previousSink));
        // With an error code, a failed removal is not thrown out of the destructor, which would
        // end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }

    // Every entry of a folder, by file name, sorted.
    static std::vector<std::string> Listing(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no set order, so they are sorted to compare with
        // fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Touch(const std::filesystem::path& path, std::string_view bytes = "x") {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // when Touch returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path base;  // holds root, so escapes from root can be seen
    std::filesystem::path root;
    std::vector<std::string> logged;
    engine::LogSink previousSink;
};

TEST_F(DataFolderTest, WriteCreatesTheFolderAndReadGivesTheBytesBack) {
    DataFolder data(root);
    EXPECT_FALSE(data.Exists("HexGameData.json"));
    EXPECT_FALSE(data.Read("HexGameData.json").ok());

    // The explicit length carries the string past its inner zero byte. The visible text makes 11 +
    // 1 + 1 + 7 = 20 bytes, and the 21st is the literal's closing zero, so the data also ends in
    // one.
    const std::string bytes("{\"Items\":1}\0\xff binary", 21);
    ASSERT_TRUE(data.WriteAtomic("HexGameData.json", bytes));
    EXPECT_TRUE(data.Exists("HexGameData.json"));
    EXPECT_EQ(data.Read("HexGameData.json").text, bytes);
    EXPECT_EQ(data.PathOf("HexGameData.json"), root / "HexGameData.json");

    ASSERT_TRUE(data.WriteAtomic("Empty.json", ""));
    EXPECT_EQ(data.Read("Empty.json").text, "");
    // This also covers the failed read at the top: asking for a file that does not exist is not
    // worth a warning.
    EXPECT_TRUE(logged.empty());
}

TEST_F(DataFolderTest, AWriteReplacesTheOldContentAndLeavesNoTemporary) {
    DataFolder data(root);
    ASSERT_TRUE(data.WriteAtomic("RectGameData.json", std::string(10000, 'a')));
    // Much shorter than the old content, so writing over the old file without cutting it would
    // leave a tail of a's.
    ASSERT_TRUE(data.WriteAtomic("RectGameData.json", "short"));
    EXPECT_EQ(data.Read("RectGameData.json").text, "short");
    EXPECT_EQ(Listing(root), std::vector<std::string>{"RectGameData.json"});
}

TEST_F(DataFolderTest, RemoveAnswersWhetherTheFileIsGone) {
    DataFolder data(root);
    ASSERT_TRUE(data.WriteAtomic("HexGameData.json", "{}"));
    EXPECT_TRUE(data.Remove("HexGameData.json"));
    EXPECT_FALSE(data.Exists("HexGameData.json"));
    // The answer is about the state afterwards, not about work done: a file that was already gone
    // counts as success and logs nothing.
    EXPECT_TRUE(data.Remove("HexGameData.json"));
    EXPECT_TRUE(logged.empty());
}

// Names that would reach outside the folder or name the folder itself: nothing is read, written or removed.
TEST_F(DataFolderTest, NamesThatAreNotPlainFileNamesAreRefused) {
    DataFolder data(root);
    // The targets really exist, so a refusal cannot be mistaken for a missing file.
    std::filesystem::create_directories(root / "sub");
    Touch(base / "outside.json", "keep me");
    Touch(root / "sub" / "inner.json", "keep me too");
    // "a..b" is refused although it has no separator. The last name needs its length of 9, because
    // a plain literal would stop at the zero byte and become the acceptable name "nul".
    const std::vector<std::string> names{"",
                                         ".",
                                         "..",
                                         "../outside.json",
                                         "sub/inner.json",
                                         "/etc/passwd",
                                         "a..b",
                                         std::string("nul\0.json", 9)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so each must log its own refusal.
        logged.clear();
        EXPECT_EQ(data.PathOf(name), std::filesystem::path());
        EXPECT_FALSE(logged.empty());
        EXPECT_FALSE(data.Exists(name));
        EXPECT_FALSE(data.Read(name).ok());
        EXPECT_FALSE(data.WriteAtomic(name, "overwritten"));
        EXPECT_FALSE(data.Remove(name));
    }
    std::ifstream outside(base / "outside.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "keep me");
    EXPECT_TRUE(std::filesystem::exists(root / "sub" / "inner.json"));
    // No refused write left a file or a temporary behind in the folder.
    EXPECT_EQ(Listing(root), std::vector<std::string>{"sub"});
}

TEST_F(DataFolderTest, WithoutADataFolderNothingIsReadAndWritesFailLoggedOnce) {
    // The braces matter: with round brackets this line would declare a function.
    DataFolder data{std::filesystem::path()};
    EXPECT_FALSE(data.Exists("HexGameData.json"));
    EXPECT_FALSE(data.Read("HexGameData.json").ok());
    EXPECT_FALSE(data.WriteAtomic("HexGameData.json", "{}"));
    EXPECT_FALSE(data.WriteAtomic("RectGameData.json", "{}"));
    EXPECT_FALSE(data.Remove("HexGameData.json"));
    data.RemoveStaleTemporaries();
    // Two writes failed but only one line was logged; the reads, the removal and the cleanup added
    // none.
    EXPECT_EQ(logged.size(), 1u);
    // An empty folder joined with the name gives a relative path, which would land in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("HexGameData.json"));
}

// A failed write leaves the old state and removes its temporary.
TEST_F(DataFolderTest, AFailedWriteLeavesNoTrace) {
    DataFolder data(root);
    // A file cannot be renamed over a folder, so the write fails late, when its temporary already
    // exists.
    std::filesystem::create_directories(root / "RectGameData.json");  // a folder where the file should go
    EXPECT_FALSE(data.WriteAtomic("RectGameData.json", "{}"));
    EXPECT_FALSE(logged.empty());
    EXPECT_TRUE(std::filesystem::is_directory(root / "RectGameData.json"));
    EXPECT_EQ(Listing(root), std::vector<std::string>{"RectGameData.json"});

    Touch(base / "not-a-folder");
    // Without this, the line logged by the first failure would satisfy the check below.
    logged.clear();
    DataFolder onAFile(base / "not-a-folder");
    EXPECT_FALSE(onAFile.WriteAtomic("HexGameData.json", "{}"));
    EXPECT_FALSE(logged.empty());
}

TEST_F(DataFolderTest, StaleTemporariesAreRemovedAndNothingElse) {
    DataFolder data(root);
    data.RemoveStaleTemporaries();  // no folder yet
    std::filesystem::create_directories(root / "folder.tmp-keep");
    // The marker needs a name before it but nothing after it: "HexGameData.json.tmp-" goes and
    // ".tmp-hidden" stays. The folder made above stays although its name matches.
    for (const char* name : {"RectGameData.json", "RectGameData.json.tmp-a1B2c3", "HexGameData.json.tmp-",
                             "x.tmp-1", "notes.txt", ".tmp-hidden"})
        Touch(root / name);
    data.RemoveStaleTemporaries();
    EXPECT_EQ(Listing(root),
              (std::vector<std::string>{".tmp-hidden", "RectGameData.json", "folder.tmp-keep", "notes.txt"}));
}

// The writer dies at an arbitrary moment of a stream of writes; the file must hold one whole version.
TEST_F(DataFolderTest, AWriterKilledMidWriteLeavesAWholeVersion) {
    DataFolder data(root);
    // Large enough that writing takes a good part of each round, which gives the kill a chance to
    // land inside a write.
    const size_t size = 512 * 1024;
    ASSERT_TRUE(data.WriteAtomic("HexGameData.json", std::string(size, 'a')));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(ready[0]);
        // The letters run from b to z and never return to a, so an a in the file later would mean
        // the first version survived.
        for (int version = 1;; ++version) {
            if (!data.WriteAtomic("HexGameData.json",
                                  std::string(size, static_cast<char>('b' + version % 25))))
                ::_exit(1);
            // Tells the parent once two versions are complete, so the kill comes while later ones
            // are being written.
            if (version == 2 && ::write(ready[1], "!", 1) != 1)
                ::_exit(1);
        }
    }
    ::close(ready[1]);
    // The parent closed its own write end first. If the child dies early, this read then ends with
    // 0 instead of waiting forever.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the child died from the kill and did not leave by one of its own failure exits.
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::FileText read = data.Read("HexGameData.json");
    ASSERT_TRUE(read.ok()) << read.reason;
    const std::string& bytes = read.text;
    ASSERT_EQ(bytes.size(), size);
    // Every byte equals the first, so the file holds no mix of two versions.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), static_cast<long>(size));
    EXPECT_NE(bytes[0], 'a');

    data.RemoveStaleTemporaries();
    EXPECT_EQ(Listing(root), std::vector<std::string>{"HexGameData.json"});
}

// The writer dies just before or just after each step of a replacement (the kill of a real process, at a
// chosen system call): the file holds the old or the new bytes whole, never a cut or empty file, and the
// next start removes what is left over.
TEST_F(DataFolderTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewWhole) {
    enum Step { kWrite, kSync, kRename, kFolderSync };
    const char* names[] = {"write", "fsync", "rename", "folder fsync"};
    // The old and new contents differ in letter and in length, so a cut or mixed file equals
    // neither.
    const std::string before(300 * 1024, 'o');
    const std::string after(200 * 1024, 'n');
    for (Step step : {kWrite, kSync, kRename, kFolderSync}) {
        for (bool done : {false, true}) {
            SCOPED_TRACE(std::string(done ? "after " : "before ") + names[step]);
            DataFolder data(root);
            // Puts the old content back for each round, since an earlier round may have left the
            // new one.
            ASSERT_TRUE(data.WriteAtomic("RectGameData.json", before));
            pid_t child = ::fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                engine::FileLayer dying = engine::FileLayer::Posix();
                // Wraps a system call so that the child exits just before it or just after it.
                // Exit code 0 tells the parent that the chosen step was reached.
                auto die = [done](auto call) {
                    return [done, call](auto... args) {
                        if (!done)
                            ::_exit(0);
                        auto result = call(args...);
                        ::_exit(0);
                        // Never reached, but it gives the wrapper the return type of the call it
                        // replaces.
                        return result;
                    };
                };
                if (step == kWrite)
                    dying.write = die(::write);
                if (step == kSync)
                    dying.fsync = die(::fsync);
                if (step == kRename)
                    dying.rename = die(::rename);
                if (step == kFolderSync)
                    dying.syncFolder = die(::fsync);
                // Set after the fork, so the parent's folder keeps the ordinary calls.
                data.SetFileLayer(dying);
                data.WriteAtomic("RectGameData.json", after);
                ::_exit(1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer never reached its step";

            engine::FileText read = data.Read("RectGameData.json");
            ASSERT_TRUE(read.ok()) << read.reason;
            // The rename is the turning point. A death before it leaves the 300 KiB of o's; a
            // death after it, or around the folder sync, leaves the 200 KiB of n's.
            const bool renamed = step == kFolderSync || (step == kRename && done);
            EXPECT_TRUE(read.text == (renamed ? after : before)) << read.text.size() << " bytes";
            data.RemoveStaleTemporaries();
            EXPECT_EQ(Listing(root), std::vector<std::string>{"RectGameData.json"});
        }
    }
}

}  // namespace
