// The real program against files that are not what they should be: folders, pipes, devices, link loops
// and paths too long, where saved games, the sandbox file, --ads and --script are read. Nothing may crash
// or hang; a bad file named on the command line stops the run with status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "ads/ad_unit_code.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The exit status of a short headless run; `timeout` ends a run that hangs (status 124).
int RunGame(const fs::path& dataDir, const std::string& extra) {
    std::string command =
        fmt::format("timeout 60 '{}' --headless --size 90x160 --frames 30 --data-dir '{}' {} >/dev/null 2>&1",
                    LUMATILE_BINARY, dataDir.string(), extra);
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostileFiles : public ::testing::Test {
  protected:
    fs::path Data(const std::string& name) {
        fs::path data = dir.path() / name;
        fs::create_directories(data);
        return data;
    }
    TempDir dir;
};

TEST_F(HostileFiles, AFolderWhereASavedGameShouldBeIsLeftAloneAndPlayGoesOn) {
    const std::pair<const char*, const char*> boards[] = {{"HexGameData.json", "hexagon"},
                                                          {"RectGameData.json", "square"}};
    for (const auto& [file, mode] : boards) {
        SCOPED_TRACE(file);
        fs::path data = Data(mode);
        fs::create_directory(data / file);
        fs::create_directory(data / "ads_sandbox.json");
        EXPECT_EQ(RunGame(data, fmt::format("--mode {}", mode)), 0);
        EXPECT_TRUE(fs::is_directory(data / file));
    }
}

TEST_F(HostileFiles, ASandboxFileThatCannotBeReadPlaysTheDefaults) {
    fs::path loop = Data("loop");
    fs::create_symlink("ads_sandbox.json", loop / "ads_sandbox.json");
    EXPECT_EQ(RunGame(loop, ""), 0);
    fs::path pipe = Data("pipe");
    ASSERT_EQ(::mkfifo((pipe / "ads_sandbox.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((pipe / "HexGameData.json").c_str(), 0600), 0);
    EXPECT_EQ(RunGame(pipe, "--mode hexagon"), 0);
    // A data folder deeper than a path may be: the sandbox check and the store must not throw.
    fs::path deep = dir.path();
    for (int i = 0; i < 22; ++i)
        deep /= std::string(200, 'd');
    EXPECT_EQ(RunGame(deep, "--mode hexagon"), 0);
}

TEST_F(HostileFiles, AdsOrScriptNamingAFolderAPipeOrADeviceStopsTheRunAtOnce) {
    fs::path data = Data("data");
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (const char* option : {"--ads", "--script"}) {
        for (const fs::path& file : {dir.path() / "folder", dir.path() / "pipe", fs::path("/dev/zero")}) {
            SCOPED_TRACE(fmt::format("{} {}", option, file.string()));
            EXPECT_EQ(RunGame(data, fmt::format("{} '{}'", option, file.string())), 2);
        }
    }
}

TEST(AdUnits, ARegistrationsFileThatIsAFolderIsRefusedWithTheReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(OstraLib::LoadAdUnits(dir.path(), error));
    EXPECT_EQ(error, "is a directory");
}

}  // namespace
