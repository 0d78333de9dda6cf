// Ways a player once froze or crashed the game, each played by the real program from its seed: every one
// must end with the game going on (the run ends well, its last `settle` finds the board idle, a piece
// waits and nothing holds the input).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/store/data_folder.h"
#include "support/rules_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    int seed;
    // A saved game put into the data folder first: line numbers from the top, as the rule tables write
    // them, with the piece I3 [1, 2, 3]; empty for none.
    const char* board;
    bool hexagon;
    const char* script;
};

// The first lines every case starts with, as the random player starts its runs.
constexpr const char* kStart = "pref CurrentTheme 0\npref IsTutorial 1\npref UnlockGiftScore 1990\n";
// What every case ends with: a last move, then the board must settle.
constexpr const char* kGoesOn = "settle\ndrag 0 -6 -2 2 0.5\nsettle\ndump\n";

constexpr const char* kHammerThenPause =
    "menu hexagon\nkey 1\ndrag 0 -6 0.22 7.20 0.05\nwait 12\nkey Escape\nkey Escape\ndrag 0 -6 -0.77 3.82 "
    "0.1\n";

const Case kCases[] = {
    // The hammer armed and the piece let go over a cell that is still taken after the drop.
    {"HammerArmedDropOverATakenHexagonCell", 5, "|||||421|", true,
     "menu hexagon\nsettle\nclick ChuiziBtn\ndrag 0 -6 2.1525 6.16875 0.5\n"},
    {"HammerArmedDropOverATakenSquareCell", 5, "|||||421|", false,
     "menu square\nsettle\nclick ChuiziBtn\ndrag 0 -6 2.385 6.0575 0.5\n"},
    // A pause and its continue while a drop plays, then another drag.
    {"PauseAndContinueWhileADropPlays", 5, "", true,
     "menu hexagon\nsettle\ndrag 0 -6 0 2 0.05\nkey Escape\nkey Escape\ndrag 0 -6 2 2 0.05\n"},
    {"BackgroundAndContinueWhileADropPlays", 5, "", true,
     "menu hexagon\nsettle\ndrag 0 -6 0 2 0.05\nbackground 1\nclick ContinueBtn\ndrag 0 -6 2 2 0.05\n"},
    // Found by the random player.
    {"Seed1051TurnsAPieceThatLanded", 1051, "", true,
     "menu hexagon\ndrag 0 -6 -2.60 6.80 0.05\nkey Escape\nkey Escape\ndrag 0 -6 2.46 0.97 0.1\nkey Back\n"
     "key Back\ndrag 0 -6 -0.56 -2.45 0.5\n"},
    // The hammer's strike, a pause and its continue, then a drag (the seeds 1 to 3 all crashed).
    {"HammerStrikeThenPauseAndADrag", 1, "", true, kHammerThenPause},
    {"HammerStrikeThenPauseAndADragSeed3", 3, "", true, kHammerThenPause},
    // Home from the background's pause, a new visit, and the gift: its dialog must open and answer.
    {"TheGiftAfterAVisitHome", 1265, "", true,
     "pref UnlockGiftScore 2000\nmenu hexagon\nsettle\nbackground 1\nwait 0.4\ntap -1.63 -2.74\nwait 1\n"
     "menu hexagon\nsettle\nclick GiftBtn\nwait 5\nclick GiftBox\nwait 3\nkey Escape\nwait 3\n"},
};

void WriteSavedGame(const fs::path& data, const Case& c) {
    rules::Board board = c.hexagon ? rules::Board::Hexagon : rules::Board::Square;
    rules::State state = rules_text::Board(board, c.board);
    state.piece.shape = 1;
    state.piece.numbers = {1, 2, 3, 0};
    engine::DataFolder folder(data);
    if (c.hexagon)
        ASSERT_TRUE(SaveManager::SaveData(folder, "HexGameData.json", ToHexDataList(state)));
    else
        ASSERT_TRUE(SaveManager::SaveData(folder, "RectGameData.json", ToRectDataList(state)));
}

class NeverStuck : public ::testing::TestWithParam<Case> {};

TEST_P(NeverStuck, TheGameGoesOn) {
    const Case& c = GetParam();
    TempDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    if (*c.board)
        WriteSavedGame(data, c);
    fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << kStart << c.script << kGoesOn;
    fs::path out = dir.path() / "out";
    fs::path log = dir.path() / "log";
    std::string command =
        fmt::format("timeout 120 '{}' --headless --seed {} --data-dir '{}' --script '{}' >'{}' 2>'{}'",
                    LUMATILE_BINARY, c.seed, data.string(), script.string(), out.string(), log.string());
    int status = std::system(command.c_str());
    std::ifstream logText(log);
    std::string logTail((std::istreambuf_iterator<char>(logText)), {});
    logTail = logTail.substr(logTail.size() > 600 ? logTail.size() - 600 : 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the run crashed\n" << logTail;
    ASSERT_EQ(WEXITSTATUS(status), 0) << logTail;
    std::ifstream dumps(out);
    std::string line, last;
    while (std::getline(dumps, line))
        last = line;
    ASSERT_FALSE(last.empty());
    nlohmann::json dump = nlohmann::json::parse(last);
    EXPECT_FALSE(dump["inputBlocked"].get<bool>());
    EXPECT_TRUE(dump["piece"].is_object()) << dump["piece"];
    EXPECT_EQ(dump["screens"], nlohmann::json::array({"GameUI"}));
}

INSTANTIATE_TEST_SUITE_P(Reproductions, NeverStuck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

}  // namespace
