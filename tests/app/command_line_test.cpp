// Tests of the command line: every option's checks, help and version, and the program's exit codes.
#include "app/command_line.h"
#include "engine/sdl/platform.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/version.h"
#include "engine/store/instance_lock.h"
#include "support/temp_dir.h"

namespace {

// Hands the words to ParseCommandLine the way main would. The result is empty on a usage error,
// and `error` then holds the reason.
std::optional<CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    // The program's name goes in before any pointer is taken, because inserting can move the
    // strings. The pointers then stay good, as `args` lives until the parser returns.
    args.insert(args.begin(), "lumatile");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

// Every value differs from its default, so an option that landed nowhere would show. The seed is
// the largest 64-bit number, 2^64 - 1, which a signed or narrower type could not hold.
TEST(CommandLine, EachOptionLandsInItsField) {
    std::string error;
    std::optional<CommandLine> cl = Parse({"--headless",
                                           "--frames",
                                           "30",
                                           "--screenshot",
                                           "a.png",
                                           "--size",
                                           "90x160",
                                           "--data-dir",
                                           "/tmp/d",
                                           "--seed",
                                           "18446744073709551615",
                                           "--lang",
                                           "zh",
                                           "--mode",
                                           "square",
                                           "--script",
                                           "s.txt",
                                           "--ads",
                                           "ads.json",
                                           "--config-url",
                                           "https://config.example.org",
                                           "--bench-frames",
                                           "7",
                                           "--simulate",
                                           "3",
                                           "--verbose"},
                                          error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_TRUE(cl->sizeGiven);
    EXPECT_EQ(cl->width, 90);
    EXPECT_EQ(cl->height, 160);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_TRUE(cl->seedGiven);
    EXPECT_EQ(cl->seed, UINT64_MAX);
    EXPECT_EQ(cl->lang, "zh");
    EXPECT_EQ(cl->mode, "square");
    EXPECT_EQ(cl->script, "s.txt");
    EXPECT_EQ(cl->ads, "ads.json");
    EXPECT_EQ(cl->configUrl, "https://config.example.org");
    EXPECT_EQ(cl->benchFrames, 7);
    EXPECT_EQ(cl->simulate, 3);
    EXPECT_TRUE(cl->verbose);
    // Neither flag may be set as a side effect, since either of them would end the run.
    EXPECT_FALSE(cl->help || cl->version);
}

TEST(CommandLine, WithoutOptionsTheDefaultsHold) {
    std::string error;
    std::optional<CommandLine> cl = Parse({}, error);
    ASSERT_TRUE(cl) << error;
    // The "given" flags tell a chosen size or seed from a default one, which the values alone
    // could not.
    EXPECT_FALSE(cl->headless || cl->sizeGiven || cl->seedGiven || cl->verbose);
    EXPECT_FALSE(cl->frames || cl->benchFrames || cl->simulate);
    EXPECT_EQ(cl->width, 720);
    EXPECT_EQ(cl->height, 1280);
    EXPECT_EQ(cl->dataDir, engine::platform::DataFolder());
}

struct Refused {
    std::vector<std::string> args;
    // Only part of the message is compared. Most cases just check that the option is named; a few
    // also fix the wording.
    const char* said;  // part of the reason
};

TEST(CommandLine, AUsageErrorNamesTheOptionAndWhatWasWrong) {
    // The numbers lie just past a limit: 63 and 8193 for the size, 18446744073709551616 (2^64) for
    // the seed, 2147483648 (2^31) for an int. A parser that let them wrap around would accept
    // them. A plain http address of a public host is refused like a file address, while the https
    // one in the first test is accepted.
    const Refused cases[] = {
        {{"--frames", "-1"}, "--frames: needs a number from 0"},
        {{"--frames", "x"}, "not 'x'"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--bench-frames", "2147483648"}, "--bench-frames"},
        {{"--simulate", "-1"}, "--simulate"},
        {{"--size", "63x100"}, "--size: needs WxH between 64 and 8192, not '63x100'"},
        {{"--size", "100x8193"}, "--size"},
        {{"--size", "100"}, "--size"},
        {{"--size", "x100"}, "--size"},
        {{"--lang", "fr"}, "--lang: is zh or en, not 'fr'"},
        {{"--mode", "round"}, "--mode: is hexagon or square"},
        {{"--config-url", "file:///etc/passwd"}, "--config-url"},
        {{"--config-url", "http://example.org"}, "--config-url"},
        {{"--ads"}, "--ads"},
        {{"--nosuch"}, "--nosuch"},
        {{"stray"}, "stray"},
    };
    for (const Refused& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        // The reason is printed along with the arguments, so a failure shows what was said
        // instead.
        EXPECT_NE(error.find(c.said), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(CommandLine, HelpAndVersionEndTheRunBeforeAnythingElseIsChecked) {
    std::string error;
    std::optional<CommandLine> help = Parse({"--frames", "3", "-h"}, error);
    // Asking for help is a successful parse with a flag set. An empty result is kept for errors.
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    std::optional<CommandLine> version = Parse({"--version"}, error);
    ASSERT_TRUE(version) << error;
    EXPECT_TRUE(version->version);
    EXPECT_EQ(VersionText(), "lumatile " + std::string(engine::kVersion));
    for (const char* option : {"--headless", "--size WxH", "--data-dir DIR", "--verbose", "--version",
                               "--simulate N", "F11, Alt+Enter"})
        EXPECT_NE(UsageText().find(option), std::string::npos) << option;
}

// The program's exit code and what it printed, with the arguments `args`, started through `env` (a command
// that sets the environment).
std::pair<int, std::string> RunProgram(const std::string& args, const std::string& env = "") {
    std::string output;
    // Standard error is joined to standard output, so `output` holds both. The shell splits
    // `args`, so a caller has to quote a path that may contain spaces.
    std::FILE* pipe = ::popen(fmt::format("{} '{}' {} 2>&1", env, LUMATILE_BINARY, args).c_str(), "r");
    std::array<char, 4096> chunk;
    // Reads until the program closes its end, so the program cannot get stuck on a full pipe. The
    // chunk has no terminating zero and is therefore added by its length.
    while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), n);
    int status = ::pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, which no normal exit can produce.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLine, TheProgramSaysItsVersionAndExitsTwoOnAUsageError) {
    // The whole output is compared, so a stray log line on either stream would fail the test.
    EXPECT_EQ(RunProgram("--version"), std::make_pair(0, "lumatile " + std::string(engine::kVersion) + "\n"));
    auto [helpCode, help] = RunProgram("--help");
    EXPECT_EQ(helpCode, 0);
    EXPECT_EQ(help, UsageText());
    auto [code, said] = RunProgram("--lang fr");
    // A usage error exits with 2, which tells it from a start that failed, with 1.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(said, "lumatile: --lang: is zh or en, not 'fr'\nRun with --help for more information.\n");
}

TEST(CommandLine, WithoutADisplayTheProgramSaysSoAndFailsUnlessRunWithoutOneOnPurpose) {
    std::error_code ec;
    // With the error code given, a machine without this folder yields an empty loop instead of an
    // exception. A "card" entry means SDL might draw straight to the console, and then the failure
    // this test waits for would not come.
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec))
        if (node.path().filename().string().rfind("card", 0) == 0)
            GTEST_SKIP() << "SDL could show the game on this machine's console";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumatile-display-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable string that ends in them.
    std::filesystem::path data = ::mkdtemp(pattern.data());
    std::string run = fmt::format("--frames 2 --size 90x160 --data-dir '{}'", data.string());
    // Removes the variables through which SDL would find a display or a chosen driver, whatever
    // the session running the tests has set. The dummy sound driver keeps the result from
    // depending on a sound device.
    std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

    auto [code, said] = RunProgram(run, noDisplay);
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    // The same run passes once a driver is named or --headless is given, so the failure above came
    // from the missing display and not from the other arguments.
    EXPECT_EQ(RunProgram(run, noDisplay + " SDL_VIDEODRIVER=offscreen").first, 0);
    EXPECT_EQ(RunProgram("--headless " + run, noDisplay).first, 0);
    // Passing the error code keeps a failed clean-up from throwing out of the test.
    std::filesystem::remove_all(data, ec);
}

}  // namespace

// One game per data folder: a second start on a folder in use says so and ends before it touches any file;
// the folder is free again once the first lets go.
TEST(CommandLine, ASecondGameOnAFolderInUseSaysSoAndEnds) {
    TempDir dir;
    {
        // The test's own process plays the first game. The inner block sets how long it holds the
        // folder.
        engine::InstanceLock first = engine::InstanceLock::Take(dir.path());
        ASSERT_EQ(first.outcome, engine::InstanceLock::Outcome::Held);
        // A second lock is refused even within one process, and the reason names the holder, here
        // this very process.
        engine::InstanceLock again = engine::InstanceLock::Take(dir.path());
        EXPECT_EQ(again.outcome, engine::InstanceLock::Outcome::Taken);
        EXPECT_EQ(again.reason, fmt::format("lumatile {} uses it", ::getpid()));
        auto [code, output] =
            RunProgram(fmt::format("--headless --frames 1 --data-dir '{}'", dir.path().string()));
        EXPECT_EQ(code, 1);
        // The path and the process number are filled in, so the message has to name the folder
        // asked for and its real holder.
        EXPECT_EQ(output,
                  fmt::format("lumatile: the data folder {} is in use (lumatile {} uses it); one game at a "
                              "time may use it\n",
                              dir.path().string(), ::getpid()));
        // Shows that the refused game ended before it opened its settings in the folder.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.db"));
    }
    // The lock went with the block above, so the same command now succeeds. It also leaves
    // settings.db behind, which gives the check for its absence its meaning.
    EXPECT_EQ(RunProgram(fmt::format("--headless --frames 1 --data-dir '{}'", dir.path().string())).first, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));
}

// A simulation plays through the rules alone: it runs while a game holds the folder, as two simulations
// compared side by side do.
TEST(CommandLine, ASimulationRunsBesideAGameOnTheSameFolder) {
    TempDir dir;
    // Held until the end of the test, so the simulation runs while the folder is in use. An
    // ordinary start would exit with 1 here.
    engine::InstanceLock game = engine::InstanceLock::Take(dir.path());
    ASSERT_EQ(game.outcome, engine::InstanceLock::Outcome::Held);
    auto [code, output] =
        RunProgram(fmt::format("--simulate 1 --seed 3 --data-dir '{}'", dir.path().string()));
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("hexagon: 1 games"), std::string::npos) << output;
}

// A lock file that cannot be one (a folder in its place) leaves the game playing, with the reason.
TEST(CommandLine, ALockFileInTheWayIsReportedAndThePlayGoesOn) {
    TempDir dir;
    // A folder under the lock file's name cannot be opened as a file for writing, so the lock can
    // be neither taken nor found in use.
    std::filesystem::create_directory(dir.path() / engine::InstanceLock::kFileName);
    engine::InstanceLock lock = engine::InstanceLock::Take(dir.path());
    // Unknown is an outcome of its own: only Taken keeps a game from starting, as the exit code of
    // 0 below shows.
    EXPECT_EQ(lock.outcome, engine::InstanceLock::Outcome::Unknown);
    EXPECT_NE(lock.reason.find("is a directory"), std::string::npos) << lock.reason;
    EXPECT_EQ(RunProgram(fmt::format("--headless --frames 1 --data-dir '{}'", dir.path().string())).first, 0);
}
