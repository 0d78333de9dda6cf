// The ad sandbox's file: its defaults, what a file may change, the files it refuses, and how the program
// picks it up from --ads or the data folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "app/command_line.h"
#include "platform/ad_sandbox_config.h"
#include "support/temp_dir.h"

namespace {

using OstraLib::AD_NUM;

TEST(AdSandboxConfigTest, ByDefaultTheNetworksSwitchedOnAtStartFillAfterAShortLoad) {
    AdSandboxConfig config;
    for (int k = 0; k < AD_NUM; ++k) {
        const AdSandboxConfig::Network& n = config.networks[static_cast<size_t>(k)];
        EXPECT_EQ(n.fill,
                  k == OstraLib::AD_CHARTBOOST || k == OstraLib::AD_IRONSRC || k == OstraLib::AD_VUNGLE)
            << k;
        EXPECT_GT(n.latency, 0);
        EXPECT_LE(n.latency, 3);
        EXPECT_EQ(n.failureRate, 0);
    }
    // An empty closeAfter means that no ad closes by itself; it is not the same as 0, which a file
    // may also give.
    EXPECT_FALSE(config.closeAfter);
}

TEST(AdSandboxConfigTest, AFileChangesWhatItNamesAndLeavesTheRest) {
    std::string error;
    std::optional<AdSandboxConfig> config = ParseAdSandboxConfig(R"({
        "videoSeconds": 8,
        "closeAfter": 3.5,
        "networks": {
            "ironsrc": {"failureRate": 0.25},
            "admob": {"fill": true, "latency": 0}
        }
    })",
                                                                 error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->videoSeconds, 8);
    EXPECT_EQ(config->closeAfter, 3.5f);
    // The file names only the failure rate of this network, so its fill must still be the default.
    // The merge works field by field and does not replace a whole network.
    EXPECT_TRUE(config->networks[OstraLib::AD_IRONSRC].fill);
    EXPECT_EQ(config->networks[OstraLib::AD_IRONSRC].failureRate, 0.25f);
    EXPECT_TRUE(config->networks[OstraLib::AD_ADMOB].fill);
    // Zero is the lowest latency allowed, and it must be kept as a given value, not read as
    // missing.
    EXPECT_EQ(config->networks[OstraLib::AD_ADMOB].latency, 0);
    // This network does not appear in the file at all.
    EXPECT_TRUE(config->networks[OstraLib::AD_VUNGLE].fill);

    // null is the one value besides a number that closeAfter takes, and it reads as no value. The
    // text "soon" is refused further down.
    config = ParseAdSandboxConfig(R"({"closeAfter": null})", error);
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(config->closeAfter);
}

TEST(AdSandboxConfigTest, AFileThatDoesNotFitIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;  // part of the message
    };
    // Each reason is a fragment that the message must contain, so a bare key name checks just that
    // the message points at the right place. Byte positions count from 1: the first text has 18
    // bytes, so the parser misses the closing brace at byte 19. In the second text the first comma
    // is byte 19 and the stray one is byte 20.
    const Case cases[] = {
        // The parser's own reason and where it stopped, not a bare "not an object".
        {"{\"videoSeconds\": 5", "not valid JSON at byte 19: parse error at line 1, column 19"},
        {"{\"videoSeconds\": 5,, \"networks\": {}}", "at byte 20"},
        {"[]", "not a JSON object but an array"},
        // Times that would overflow the countdowns, and numbers too large to be finite.
        {R"({"videoSeconds": 3e38})", "videoSeconds must be a number from 0.1 to 3600"},
        {R"({"videoSeconds": 1e400})", "not valid JSON: number overflow parsing '1e400'"},
        {R"({"closeAfter": 3601})", "closeAfter must be a number from 0 to 3600"},
        {R"({"networks": {"vungle": {"latency": 3.4e38}}})",
         "networks.vungle.latency must be a number from 0 to 3600"},
        {R"({"videoSecs": 5})", "unknown key 'videoSecs'"},
        {R"({"videoSeconds": 0})", "videoSeconds"},
        {R"({"closeAfter": "soon"})", "closeAfter"},
        {R"({"networks": []})", "networks must be an object"},
        {R"({"networks": {"adcolony": {}}})", "unknown network 'adcolony'"},
        {R"({"networks": {"ironsrc": true}})", "networks.ironsrc must be an object"},
        {R"({"networks": {"ironsrc": {"fill": 1}}})", "networks.ironsrc.fill"},
        {R"({"networks": {"vungle": {"latency": -1}}})", "networks.vungle.latency"},
        {R"({"networks": {"vungle": {"failureRate": 1.5}}})", "networks.vungle.failureRate"},
        {R"({"networks": {"vungle": {"fillRate": 1}}})", "unknown key 'networks.vungle.fillRate'"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by the case before cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ParseAdSandboxConfig(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(AdSandboxConfigTest, TheCommandLineTakesTheFileAfterAds) {
    std::string error;
    // The cast below is needed because the parser takes the argument array as main receives it,
    // while string literals are const.
    const char* given[] = {"lumatile", "--ads", "quiet.json"};
    std::optional<CommandLine> cl = ParseCommandLine(3, const_cast<char**>(given), error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->ads, "quiet.json");
    // The count of 2 ends the arguments right after the option, so its value is missing and the
    // message must name the option.
    const char* missing[] = {"lumatile", "--ads"};
    EXPECT_FALSE(ParseCommandLine(2, const_cast<char**>(missing), error));
    EXPECT_NE(error.find("--ads"), std::string::npos);
}

// The program's exit status for one headless frame over `dataDir` with the extra arguments.
int RunProgram(const TempDir& dataDir, const std::string& extra) {
    // Quotes keep paths with spaces in one piece, and the output is thrown away because the tests
    // look at the exit status alone. The extra text goes in as it stands, so callers quote their
    // own paths.
    std::string command =
        fmt::format("'{}' --headless --size 90x160 --frames 1 --data-dir '{}' {} >/dev/null 2>&1",
                    LUMATILE_BINARY, dataDir.path().string(), extra);
    int status = std::system(command.c_str());
    // std::system answers a wait status, not the exit code, which can be read from it only after a
    // normal exit. A run ended by a signal gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // program is started to read it. An existing file is replaced.
    std::ofstream(file) << text;
}

TEST(AdSandboxConfigTest, ABadAdsFileStopsTheRunButABadDataFolderFileOnlyFallsBackToTheDefaults) {
    TempDir dir;
    Write(dir.path() / "bad.json", R"({"networks": {"nosuch": {}}})");
    Write(dir.path() / "good.json", R"({"closeAfter": 1})");
    // A file asked for by name must be usable: a refused one and a missing one both end the run
    // with status 2.
    EXPECT_EQ(RunProgram(dir, "--ads '" + (dir.path() / "bad.json").string() + "'"), 2);
    EXPECT_EQ(RunProgram(dir, "--ads '" + (dir.path() / "missing.json").string() + "'"), 2);
    EXPECT_EQ(RunProgram(dir, "--ads '" + (dir.path() / "good.json").string() + "'"), 0);
    // Written last, because from here on a run over this folder finds it; the earlier runs had no
    // such file to fall back from.
    Write(dir.path() / std::string(AdSandboxConfig::kFileName), "not json");
    EXPECT_EQ(RunProgram(dir, ""), 0);
}

}  // namespace
