// Tests of the engine log: control bytes escaped, floods of similar lines held back and counted, levels
// per sink, and the log file kept small.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_file.h"
#include "engine/core/log_line.h"
#include "engine/core/log_rate_limit.h"

namespace {

using engine::LogLevel;

// One row of the table below. The text is a std::string, not a C string, because one case holds a
// zero byte in the middle.
struct EscapeCase {
    const char* name;
    std::string line;
    std::string shown;
};

// Escaped bytes come out as visible ASCII: the byte 0x1b becomes the four characters \x1b, a line
// feed the two characters \n. Bytes that form no valid UTF-8 are escaped one by one, so the cut
// sequence e4 b8 gives \xe4\xb8. The C1 control c2 9b is well-formed UTF-8 and is escaped all the
// same.
TEST(LogEscapeTest, ControlBytesAndBrokenUtf8AreEscapedAndOtherTextStays) {
    // Some literals are split in two because a hex escape takes in the hex digits after it: \x9b
    // directly before 31m would be read as \x9b31, too large for a char.
    const EscapeCase cases[] = {
        {"plain text", "--native vibrate(50)", "--native vibrate(50)"},
        {"a terminal escape sequence", "icon \x1b[2J\x1b]0;title\x07", "icon \\x1b[2J\\x1b]0;title\\x07"},
        {"line breaks and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"a zero byte and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"a C1 control written in UTF-8",
         "a\xc2\x9b"
         "31m",
         "a\\xc2\\x9b31m"},
        {"a raw C1 byte",
         "a\x9b"
         "31m",
         "a\\x9b31m"},
        {"an overlong slash", "a\xc0\xaf", "a\\xc0\\xaf"},
        {"a cut sequence at the end", "a\xe4\xb8", "a\\xe4\\xb8"},
        {"a surrogate", "a\xed\xa0\x80", "a\\xed\\xa0\\x80"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80", "a\\xf4\\x90\\x80\\x80"},
        {"Chinese text", "继续游戏 no-break\xc2\xa0space", "继续游戏 no-break\xc2\xa0space"},
        {"a four-byte character", "gift \xf0\x9f\x8e\x81", "gift \xf0\x9f\x8e\x81"},
    };
    for (const EscapeCase& c : cases)
        EXPECT_EQ(engine::EscapeLogLine(c.line), c.shown) << c.name;
}

// The calls run from 100.0 to just under 102.0 s, inside the one 5 s window that the first line
// opens. The byte counts cycle through 1, 2 and 3 and still make one kind, so 10 lines pass and
// 199990 are held back. The report quotes the first line held back, i = 10, which reads 1 + 10 % 3
// = 2 bytes.
TEST(LogRateLimitTest, ALineARepeatedChunkWritesIsHeldBackAndCountedOnceItsWindowEnds) {
    engine::LogRateLimit limit;  // 10 lines of a kind per 5 s
    int passed = 0;
    for (int i = 0; i < 200000; ++i)
        passed += limit.Admit(LogLevel::Info, fmt::format("received {} bytes", 1 + i % 3), 100.0 + i * 1e-5);
    EXPECT_EQ(passed, 10);
    EXPECT_TRUE(limit.Due(104.9).empty()) << "the window has not ended";
    std::vector<engine::LogRateLimit::HeldBack> due = limit.Due(105.0);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].line, "(held back 199990 more lines like: received 2 bytes)");
    EXPECT_TRUE(limit.Due(200).empty()) << "told once";
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "received 7 bytes", 105.0))
        << "a new window lets lines out again";
}

TEST(LogRateLimitTest, KindsAreCountedApartAndAHeldBackCountTakesTheHighestLevel) {
    engine::LogRateLimit limit({1.0, 2});
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "--track a", 0));
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "--track a", 0));
    EXPECT_FALSE(limit.Admit(LogLevel::Info, "--track a", 0));
    EXPECT_FALSE(limit.Admit(LogLevel::Warning, "--track a", 0.5));
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "--track b", 0.5)) << "other text is another kind";
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "--track 12 a", 0.5));
    EXPECT_TRUE(limit.Admit(LogLevel::Info, "--track 3 a", 0.5));
    EXPECT_FALSE(limit.Admit(LogLevel::Info, "--track 456 a", 0.5)) << "numbers alone do not make a kind";
    // The second argument asks for counts whose window is still open: at 0.9 the one-second
    // windows opened at 0 and 0.5 have not ended.
    std::vector<engine::LogRateLimit::HeldBack> due = limit.Due(0.9, true);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].level, LogLevel::Warning);
    EXPECT_EQ(due[0].line, "(held back 2 more lines like: --track a)");
    EXPECT_EQ(due[1].line, "(held back 1 more lines like: --track 456 a)");
}

// The log's own pipeline, with a virtual clock and the terminal captured.
class LogPipelineTest : public ::testing::Test {
  protected:
    // The clock is replaced before the sink because a change of clock writes out what was held
    // back; anything left from earlier then goes to the previous sink and not into terminal. Both
    // lambdas capture this, so they must be taken out before the fixture is gone.
    LogPipelineTest() {
        previousClock_ = engine::SetLogClock([this] { return now; });
        previousSink_ = engine::SetLogSink([this](LogLevel level, std::string_view line) {
            terminal.emplace_back(level, std::string(line));
        });
    }
    ~LogPipelineTest() override {
        // One test raises the level to Warning; without this a later test would miss its Info
        // lines.
        engine::SetLogLevel(LogLevel::Info);
        engine::SetLogSink(std::move(previousSink_));
        engine::SetLogClock(std::move(previousClock_));
    }

    // In seconds. The clock lambda reads it at each call, so a test moves time by assigning to it.
    double now = 0;
    std::vector<std::pair<LogLevel, std::string>> terminal;

  private:
    std::function<double()> previousClock_;
    engine::LogSink previousSink_;
};

TEST_F(LogPipelineTest, EveryLineReachesTheSinksEscaped) {
    engine::LogWarning("{}: damaged", "icon\x1b[31m.png");
    ASSERT_EQ(terminal.size(), 1u);
    EXPECT_EQ(terminal[0].first, LogLevel::Warning);
    EXPECT_EQ(terminal[0].second, "icon\\x1b[31m.png: damaged");
}

TEST_F(LogPipelineTest, AFloodIsToldOfBeforeTheNextLineAfterItsWindowAndAtTheEnd) {
    for (int i = 0; i < 50; ++i)
        engine::Log("DownloadHandlerJson :: ReceiveData - received {} bytes", 1);
    EXPECT_EQ(terminal.size(), 10u);
    now = 5.0;
    engine::LogWarning("something else");
    ASSERT_EQ(terminal.size(), 12u);
    EXPECT_EQ(terminal[10].second,
              "(held back 40 more lines like: DownloadHandlerJson :: ReceiveData - received 1 bytes)");
    EXPECT_EQ(terminal[11].second, "something else");

    for (int i = 0; i < 11; ++i)
        engine::Log("--callback onVideoLoaded {}", i);
    engine::FlushLog();
    ASSERT_EQ(terminal.size(), 23u);
    EXPECT_EQ(terminal.back().second, "(held back 1 more lines like: --callback onVideoLoaded 10)");
}

TEST_F(LogPipelineTest, ANewClockTellsWhatTheOldOneHeldBackAndCountsAfresh) {
    now = 1000;
    for (int i = 0; i < 12; ++i)
        engine::Log("--native loadInter({})", i);
    double later = 0;
    // mine receives the fixture's clock. It must go back before the test ends, because the new
    // clock refers to the local variable later.
    std::function<double()> mine = engine::SetLogClock([&later] { return later; });
    ASSERT_EQ(terminal.size(), 11u);
    EXPECT_EQ(terminal.back().second, "(held back 2 more lines like: --native loadInter(10))");
    // On the new clock the old window (1000 to 1005) would have held these back.
    engine::Log("--native loadInter(12)");
    EXPECT_EQ(terminal.back().second, "--native loadInter(12)");
    engine::SetLogClock(std::move(mine));
}

// SetLogLevel changes the main sink and leaves the added one at Info. LogWanted answers for the
// sinks together: a level is wanted while one of them takes it.
TEST_F(LogPipelineTest, EachSinkTakesItsOwnLevels) {
    std::vector<std::string> file;
    int id =
        engine::AddLogSink(LogLevel::Info, [&](LogLevel, std::string_view line) { file.emplace_back(line); });
    engine::SetLogLevel(LogLevel::Warning);
    engine::Log("--native vibrate");
    engine::LogError("store: disk full");
    EXPECT_EQ(file, (std::vector<std::string>{"--native vibrate", "store: disk full"}));
    ASSERT_EQ(terminal.size(), 1u);
    EXPECT_EQ(terminal[0].second, "store: disk full");

    engine::RemoveLogSink(id);
    EXPECT_FALSE(engine::LogWanted(LogLevel::Info)) << "nobody takes Info lines any more";
    EXPECT_TRUE(engine::LogWanted(LogLevel::Warning));
    engine::Log("--native share");
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(terminal.size(), 1u);
}

class LogFileTest : public ::testing::Test {
  protected:
    LogFileTest() {
        // mkdtemp fills in the six X in place, so it needs a writable buffer; the unique folder
        // keeps tests off each other's log files.
        std::string pattern = (std::filesystem::temp_directory_path() / "lumatile-log-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        path = dir / engine::LogFile::kFileName;
    }
    ~LogFileTest() override {
        // Given an error code, remove_all reports a failure without throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(LogFileTest, LinesCarryTheirTimeAndLevelAndAppendToAnEarlierRun) {
    std::string error;
    {
        std::unique_ptr<engine::LogFile> log = engine::LogFile::Open(path, error);
        ASSERT_TRUE(log) << error;
        log->Write(LogLevel::Info, "data folder: /tmp/x");
    }
    std::unique_ptr<engine::LogFile> log = engine::LogFile::Open(path, error);
    ASSERT_TRUE(log) << error;
    log->Write(LogLevel::Warning, "ads_sandbox.json: not JSON");
    log->Write(LogLevel::Error, "store: disk full");
    std::regex expected(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d data folder: /tmp/x\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[warn\\] ads_sandbox.json: not JSON\n"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\[error\\] store: disk full\n");
    EXPECT_TRUE(std::regex_match(Read(path), expected)) << Read(path);
}

TEST_F(LogFileTest, AFullFileBecomesTheOlderOneSoBothStayUnderTheLimit) {
    std::string error;
    std::unique_ptr<engine::LogFile> log = engine::LogFile::Open(path, error, 1000);
    ASSERT_TRUE(log) << error;
    for (int i = 0; i < 500; ++i)
        log->Write(LogLevel::Info, fmt::format("line {:04}", i));
    std::filesystem::path older = engine::LogFile::OlderOf(path);
    EXPECT_EQ(older.filename(), "lumatile.log.1");
    EXPECT_LE(std::filesystem::file_size(path), 1000u);
    EXPECT_LE(std::filesystem::file_size(older), 1000u);
    // A file turned over far too early would pass the upper limits as well; this lower bound
    // catches it.
    EXPECT_GT(std::filesystem::file_size(older), 900u);
    EXPECT_NE(Read(path).find("line 0499\n"), std::string::npos) << "the newest line is in the file";
    EXPECT_EQ(Read(path).find("line 0000"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no third file";
}

TEST_F(LogFileTest, AFileFullFromAnEarlierRunIsTurnedOverWhenOpened) {
    // The temporary stream closes at the end of the statement, so 1001 bytes are on disk before
    // Open looks.
    std::ofstream(path) << std::string(1000, 'x') << "\n";
    std::string error;
    std::unique_ptr<engine::LogFile> log = engine::LogFile::Open(path, error, 1000);
    ASSERT_TRUE(log) << error;
    log->Write(LogLevel::Info, "new run");
    EXPECT_EQ(std::filesystem::file_size(engine::LogFile::OlderOf(path)), 1001u);
    EXPECT_NE(Read(path).find("new run"), std::string::npos);
    EXPECT_LT(std::filesystem::file_size(path), 100u);
}

// Open does not create the missing folder; it returns null and puts the reason in error.
TEST_F(LogFileTest, AFolderThatCannotHoldTheFileIsReported) {
    std::string error;
    EXPECT_FALSE(engine::LogFile::Open(dir / "missing" / engine::LogFile::kFileName, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
