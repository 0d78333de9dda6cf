// The one file reader: a regular file under its cap, or the reason, for every kind of thing a path can
// name; and the kept copies of damaged files.
#include "engine/store/file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/store/corrupt_copies.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::ReadFileText;
using engine::ReadProblem;

// Puts several kinds of path in a fresh temporary folder and checks what the reader says of each:
// its text, or a problem with a reason a person can read. The last test damages one file again and
// again and checks which copies remain on disk and what was logged. Two small helpers serve the
// tests: one makes files with exact bytes, the other reads a copy back through the reader under
// test.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
    return ReadFileText(file, 1 << 20).text;
}

TEST(ReadFileText, AnswersTheTextOrTheReasonAndNeverThrowsOrWaits) {
    TempDir dir;
    const fs::path& d = dir.path();
    Write(d / "game.json", "{\"Items\":1}");
    Write(d / "empty.json", "");
    // 64 and 65 bytes sit on either side of the cap of 64 used below: a file of exactly the cap
    // still reads, one byte more is refused.
    Write(d / "at-cap.txt", std::string(64, 'a'));
    Write(d / "over-cap.txt", std::string(65, 'a'));
    fs::create_directory(d / "folder.json");
    // Opening a pipe for reading normally blocks until someone writes, and nobody writes here, so
    // a reader that opened it plainly would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((d / "pipe.json").c_str(), 0600), 0);
    // The link's target is relative to its own folder, so it names itself and can never be
    // resolved.
    fs::create_symlink("loop.json", d / "loop.json");
    Write(d / "plain", "x");
    const std::string tooLong = (d / std::string(5000, 'n')).string();

    struct Case {
        fs::path file;
        ReadProblem problem;
        const char* reason;  // part of the reason
    };
    const Case cases[] = {
        {d / "game.json", ReadProblem::None, ""},
        {d / "empty.json", ReadProblem::None, ""},
        {d / "at-cap.txt", ReadProblem::None, ""},
        {d / "over-cap.txt", ReadProblem::TooLarge, "is larger than 64 bytes"},
        {d / "missing.json", ReadProblem::Absent, "No such file"},
        {d / "plain" / "below.json", ReadProblem::Absent, "Not a directory"},
        {"", ReadProblem::Absent, "no file"},
        {d / "folder.json", ReadProblem::NotRegularFile, "is a directory"},
        {d / "pipe.json", ReadProblem::NotRegularFile, "is a pipe"},
        {"/dev/zero", ReadProblem::NotRegularFile, "is a device"},
        {d / "loop.json", ReadProblem::Unreadable, "symbolic links"},
        {tooLong, ReadProblem::Unreadable, "too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string().substr(0, 200));
        engine::FileText read = ReadFileText(c.file, 64);
        EXPECT_EQ(read.problem, c.problem) << read.reason;
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        EXPECT_EQ(read.ok(), c.problem == ReadProblem::None);
        if (!read.ok()) {
            EXPECT_TRUE(read.text.empty());
        }
    }
    EXPECT_EQ(ReadFileText(d / "game.json", 64).text, "{\"Items\":1}");
    // The file refused above reads whole under a larger cap, so the refusal came from the limit
    // passed in.
    EXPECT_EQ(ReadFileText(d / "over-cap.txt", 1 << 20).text, std::string(65, 'a'));
}

TEST(ReadFileText, TheCapsPerKindOfFile) {
    EXPECT_EQ(engine::kSavedGameLimit, 1u << 20);
    EXPECT_EQ(engine::kJsonSettingLimit, 1u << 20);
    EXPECT_EQ(engine::kScriptLimit, 64u << 20);
    TempDir dir;
    Write(dir.path() / "big.json", std::string((1 << 20) + 1, ' '));
    engine::FileText read = ReadFileText(dir.path() / "big.json", engine::kSavedGameLimit);
    EXPECT_EQ(read.problem, ReadProblem::TooLarge);
    EXPECT_EQ(read.reason, "is larger than 1 MiB");
}

// Each damage moves the file aside; the three newest copies stay, newest first.
TEST(CorruptCopies, KeepTheLastThree) {
    TempDir dir;
    const fs::path file = dir.path() / "HexGameData.json";
    LogCapture log;
    EXPECT_TRUE(engine::MoveAsideAsCorrupt(file));  // nothing there: nothing to do
    EXPECT_TRUE(log.lines.empty());
    // After four rounds the copies hold 4, 3 and 2; the fifth makes them 5, 4 and 3, and damage 2
    // is dropped.
    for (int i = 1; i <= 5; ++i) {
        Write(file, "damage " + std::to_string(i));
        ASSERT_TRUE(engine::MoveAsideAsCorrupt(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(Read(dir.path() / "HexGameData.json.corrupt"), "damage 5");
    EXPECT_EQ(Read(dir.path() / "HexGameData.json.corrupt.1"), "damage 4");
    EXPECT_EQ(Read(dir.path() / "HexGameData.json.corrupt.2"), "damage 3");
    EXPECT_FALSE(fs::exists(dir.path() / "HexGameData.json.corrupt.3"));
    // Counting the whole folder also catches a leftover under a name not asked for above.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
    EXPECT_EQ(log.Count("was damaged and was moved to"), 5);
}

}  // namespace
