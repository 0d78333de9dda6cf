// The saved game through real play: written after every move, restored exactly, refreshes kept out of
// the withdraw history, and damaged files that start a new game instead of crashing.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>

#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "support/gate.h"
#include "support/log_capture.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/pop_tip_ui.h"
#include "ui/score_manager.h"

namespace {

class Saving : public GameFixture {
  protected:
    // The writer may still sync through the gate while the game ends.
    void TearDown() override {
        gate.Open();
        GameFixture::TearDown();
    }
    void Start(GameMode mode) {
        eng().store().SetInt("IsTutorial", 1);
        StartMode(mode);
        Step(30);
    }
    // Places the waiting piece somewhere it lands, trying the lines from the middle out; false when it
    // fits nowhere.
    bool PlayAMoveThatLands() {
        for (float x : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f}) {
            size_t history = NormalGameController::instance()->WithdrawHistory().size();
            PlayOneMove(x);
            if (NormalGameController::instance()->WithdrawHistory().size() > history)
                return true;
        }
        return false;
    }
    // Places the waiting piece with a plain drop straight up the middle and lets the move settle.
    void PlayOneMove(float x = 0) {
        DropWaitingPiece(x);
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Step(1);
        Step(30);
    }
    void ExpectAnUnreadableGameKept(const std::function<void(const std::filesystem::path&)>& lock,
                                    const std::function<void(const std::filesystem::path&)>& unlock);
    std::vector<std::pair<int, int>> HexCells() {
        std::vector<std::pair<int, int>> out;
        for (auto& c : NormalGridCreater::instance()->HexagonGridList)
            out.emplace_back(c.GridStatus, c.Number);
        return out;
    }
    // Syncs of the data folder wait here in the tests that hold the writer (the launch's file layer).
    Gate gate;
};

TEST_F(Saving, EveryMoveIsWrittenAndRestoredExactly) {
    Launch();
    Start(GameMode::Hexagon);
    PlayOneMove();
    PlayOneMove();
    auto cells = HexCells();
    auto piece = *NormalBlockCreater::instance()->CurrentHexBlockData;
    int score = ScoreManager::instance()->CurrentScore;
    engine::FileText file = eng().data().Read("HexGameData.json");
    ASSERT_TRUE(file.ok()) << file.reason;
    EXPECT_EQ(file.text, ToJson(LoadManager::Instance()->HexGameDataList));
    EXPECT_EQ(NormalGameController::instance()->WithdrawHistory().size(), 3u);

    Launch();
    StartMode(GameMode::Hexagon);
    Step(30);
    EXPECT_TRUE(GlobalValue::ISPLAYING);
    EXPECT_EQ(HexCells(), cells);
    EXPECT_EQ(NormalBlockCreater::instance()->CurrentHexBlockData->BlockTypeIndex, piece.BlockTypeIndex);
    EXPECT_EQ(NormalBlockCreater::instance()->CurrentHexBlockData->NumberArray, piece.NumberArray);
    EXPECT_EQ(ScoreManager::instance()->CurrentScore, score);
    // The history of a new game screen starts from the restored state.
    EXPECT_EQ(NormalGameController::instance()->WithdrawHistory().size(), 1u);
}

// A game left while the saves of its last move still wait for the disk comes back with that move, whether
// the program starts again or the board is opened again from the menu, which reads the file only once the
// writer is done.
TEST_F(Saving, AGameLeftWhileItsSavesWaitComesBackWithItsLastMove) {
    const std::pair<const char*, bool> ways[] = {{"the program starts again", true},
                                                 {"the board is opened again", false}};
    fileLayer = SyncsThrough(gate);
    for (const auto& [name, relaunch] : ways) {
        SCOPED_TRACE(name);
        std::filesystem::remove(dir.path() / "HexGameData.json");
        gate.Open();
        Launch();
        Start(GameMode::Hexagon);
        PlayOneMove();
        gate.Close();
        DropWaitingPiece();
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            eng().Frame(kFrame);
        ASSERT_TRUE(eng().files().Busy()) << "the move's saves wait";
        auto cells = HexCells();
        gate.Open();
        if (relaunch)
            Launch();
        else
            ButtonManager::instance()->pause.ClickHomeBtnInPauseUI();
        StartMode(GameMode::Hexagon);
        EXPECT_EQ(HexCells(), cells);
    }
}

TEST_F(Saving, ARefreshRewritesThePieceButNotTheHistory) {
    Launch();
    Start(GameMode::Rectangle);
    PlayOneMove();
    NormalGameController& c = *NormalGameController::instance();
    size_t history = c.WithdrawHistory().size();
    rules::State before = c.WithdrawHistory().back();
    NormalBlockCreater::instance()->ReFreshBlock(true);
    Step(30);
    EXPECT_EQ(c.WithdrawHistory().size(), history);
    EXPECT_EQ(c.WithdrawHistory().back(), before);
    auto saved = SaveManager::GetRectData(eng().data(), "RectGameData.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BlockDatas->NumberArray, NormalBlockCreater::instance()->CurrentBlockData->NumberArray);
}

TEST_F(Saving, ADamagedFileStartsANewGameAndIsReplaced) {
    Launch();
    const std::string damaged = "{\"Items\":{\"HexGridDatas\":[{\"Number\":4";
    ASSERT_TRUE(eng().data().WriteAtomic("HexGameData.json", damaged));
    LogCapture log;
    Launch();
    Start(GameMode::Hexagon);
    EXPECT_FALSE(GlobalValue::ISPLAYING);
    for (auto [status, number] : HexCells())
        EXPECT_EQ(status, 0);
    EXPECT_TRUE(SaveManager::GetHexData(eng().data(), "HexGameData.json"));
    // Kept aside, and reported once in the start, not once per read.
    std::ifstream aside(dir.path() / "HexGameData.json.corrupt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    EXPECT_EQ(log.Count("file coldnot be read:"), 1);
    EXPECT_EQ(log.Count("was damaged and was moved to"), 1);
}

// A saved game that is there but cannot be read may be a good game: it is never written over or
// deleted; the new game plays on unsaved, and the player is told once. Once it can be read again it
// comes back whole.
void Saving::ExpectAnUnreadableGameKept(const std::function<void(const std::filesystem::path&)>& lock,
                                        const std::function<void(const std::filesystem::path&)>& unlock) {
    const std::filesystem::path file = dir.path() / "HexGameData.json";
    Launch();
    Start(GameMode::Hexagon);
    ASSERT_TRUE(PlayAMoveThatLands());
    const std::vector<std::pair<int, int>> board = HexCells();
    const std::string good = eng().data().Read("HexGameData.json").text;
    ASSERT_TRUE(HexDataListFromJson(good));

    lock(file);
    LogCapture log;
    Launch();
    Start(GameMode::Hexagon);
    EXPECT_FALSE(GlobalValue::ISPLAYING);
    ASSERT_TRUE(NormalBlockCreater::instance()->CurrentHexBlock);
    ASSERT_TRUE(PopTipUI::instance && PopTipUI::instance->popUp);
    EXPECT_EQ(PopTipUI::instance->popUp->text, "Game not saved");
    PlayOneMove();
    PlayOneMove();
    EXPECT_EQ(log.Count("HexGameData.json is not saved"), 1);
    // Neither a restart nor the end of the game deletes it.
    ButtonManager::instance()->pause.RestartGameInPauseUI();
    Step(30);
    NormalGameController::instance()->TheGameOver();
    ButtonManager::instance()->gameOver.GameOverForSure();
    Step(30);
    // The other board is not affected.
    Launch();
    Start(GameMode::Rectangle);
    EXPECT_TRUE(SaveManager::GetRectData(eng().data(), "RectGameData.json"));

    unlock(file);
    fileLayer = engine::FileLayer::Posix();
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), good);
    Launch();
    Start(GameMode::Hexagon);
    EXPECT_TRUE(GlobalValue::ISPLAYING);
    EXPECT_EQ(HexCells(), board);
}

// The kinds of "cannot be read" a test can make whoever runs it: a link loop, and a permission refused by
// the data folder's own file layer.
TEST_F(Saving, AGameThatCannotBeReadIsNeverWrittenOver) {
    ExpectAnUnreadableGameKept(
        [](const std::filesystem::path& file) {
            std::filesystem::rename(file, file.string() + ".away");
            std::filesystem::create_symlink(file.filename(), file);
        },
        [](const std::filesystem::path& file) {
            ASSERT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(file)));
            EXPECT_EQ(std::filesystem::read_symlink(file), file.filename());
            std::filesystem::remove(file);
            std::filesystem::rename(file.string() + ".away", file);
        });
    ExpectAnUnreadableGameKept(
        [this](const std::filesystem::path& file) {
            fileLayer.openToRead = [file](const char* path, int flags) {
                if (file == path) {
                    errno = EACCES;
                    return -1;
                }
                return engine::PosixOpen(path, flags);
            };
        },
        [](const std::filesystem::path&) {});
}

// The same with a file whose permissions refuse the game; root reads every file whatever its permissions,
// so as root only the refusal injected above shows this.
TEST_F(Saving, AGameWithoutReadPermissionIsNeverWrittenOver) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, who may read any file: the injected EACCES above stands for it";
    ExpectAnUnreadableGameKept(
        [](const std::filesystem::path& file) {
            std::filesystem::permissions(file, std::filesystem::perms::none);
            ASSERT_FALSE(std::ifstream(file).is_open()) << "the file can still be read";
        },
        [](const std::filesystem::path& file) {
            EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::none);
            std::filesystem::permissions(
                file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        });
}

// A game that goes (its end, a restart) is named in the log while its file is still there: a process killed
// between the two leaves the game, never a game gone without its line.
TEST_F(Saving, EveryDeleteIsLoggedBeforeTheFileGoes) {
    const std::filesystem::path file = dir.path() / "HexGameData.json";
    const std::pair<const char*, void (*)()> ends[] = {
        {"the game is over", [] { ButtonManager::instance()->gameOver.GameOverForSure(); }},
        {"a restart from pause", [] { ButtonManager::instance()->pause.RestartGameInPauseUI(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        Launch();
        Start(GameMode::Hexagon);
        ASSERT_TRUE(PlayAMoveThatLands());
        ASSERT_TRUE(std::filesystem::exists(file));
        std::vector<bool> fileThereWhenLogged;
        engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
            if (line == "delete HexGameData.json")
                fileThereWhenLogged.push_back(std::filesystem::exists(file));
        });
        end();
        eng().files().Finish();  // the delete waits its turn behind the game's writes
        engine::SetLogSink(std::move(previous));
        EXPECT_EQ(fileThereWhenLogged, std::vector<bool>{true});
    }
}

TEST_F(Saving, TheCannotSaveTipIsInChineseToo) {
    Launch();
    std::filesystem::create_directory(dir.path() / "RectGameData.json");
    Launch();
    GlobalValue::isChinese = true;
    Start(GameMode::Rectangle);
    ASSERT_TRUE(PopTipUI::instance && PopTipUI::instance->popUp);
    EXPECT_EQ(PopTipUI::instance->popUp->text, "本局无法保存");
    GlobalValue::isChinese = false;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "RectGameData.json"));
}

// Prices live in the settings store, the game in its file: a store that lost them must not make the
// tools free (0 doubles to 0).
TEST_F(Saving, ARestoredGameWithoutItsPricesChargesTheFirstPrice) {
    Launch();
    Start(GameMode::Hexagon);
    PlayOneMove();
    engine::SettingsStore& store = eng().store();
    store.DeleteKey(CommonConstants::Hex_CurrentHammerTool_NeededCoin);
    store.SetInt(CommonConstants::Hex_CurrentRefreshTool_NeededCoin, 0);
    store.SetInt(CommonConstants::Hex_CurrentWithdrawTool_NeededCoin, -8);
    Launch();
    Start(GameMode::Hexagon);
    ASSERT_TRUE(GlobalValue::ISPLAYING);
    CoinManager& coins = *CoinManager::Instance;
    EXPECT_EQ(coins.currHammerNeededCoin, 25);
    EXPECT_EQ(coins.currRefreshNeededCoin, 25);
    EXPECT_EQ(coins.currWithdrawNeededCoin, 25);
}

TEST_F(Saving, AFileWithAnImpossiblePieceStartsANewGame) {
    Launch();
    HexDataList game = InitHexDataList(63);
    game.HexGridDatas[0] = HexGridData(1, 3);
    std::string text = ToJson(game);  // BlockTypeIndex -1 and no numbers: never written by a real save
    ASSERT_TRUE(eng().data().WriteAtomic("HexGameData.json", text));
    Launch();
    Start(GameMode::Hexagon);
    EXPECT_FALSE(GlobalValue::ISPLAYING);
    ASSERT_TRUE(NormalBlockCreater::instance()->CurrentHexBlock);
}

// A disk that fails at any step of a save (full, or an I/O error), injected through the data folder's own
// file layer: the previous save stays byte for byte and readable, and the game goes on and saves again once
// the disk works.
// The writer's answer comes a frame after the move: a write the disk refuses shows the same tip as a file
// that may not be written, once.
TEST_F(Saving, AWriteTheDiskRefusesShowsTheNotSavedTip) {
    Launch();
    Start(GameMode::Hexagon);
    ASSERT_TRUE(PlayAMoveThatLands());
    engine::FileLayer full = engine::FileLayer::Posix();
    full.fsync = [](int) {
        errno = ENOSPC;
        return -1;
    };
    LogCapture log;
    eng().data().SetFileLayer(full);
    ASSERT_TRUE(PlayAMoveThatLands());
    ASSERT_TRUE(PlayAMoveThatLands());
    ASSERT_TRUE(PopTipUI::instance && PopTipUI::instance->popUp);
    EXPECT_EQ(PopTipUI::instance->popUp->text, "Game not saved");
    EXPECT_EQ(log.Count("HexGameData.json is not saved"), 1);
}

TEST_F(Saving, ADiskFailingAtAnyStepOfASaveKeepsThePreviousSave) {
    Launch();
    Start(GameMode::Hexagon);
    ASSERT_TRUE(PlayAMoveThatLands());
    auto bytes = [&] { return eng().data().Read("HexGameData.json").text; };
    auto inMemory = [] { return ToJson(LoadManager::Instance()->HexGameDataList); };
    enum Step { kWrite, kSync, kRename, kFolderSync };
    const char* stepNames[] = {"write", "fsync", "rename", "folder fsync"};
    for (Step step : {kWrite, kSync, kRename, kFolderSync}) {
        for (int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(fmt::format("{} fails with {}", stepNames[step], std::strerror(error)));
            const std::string before = bytes();
            int failures = 0;
            auto fail = [error, &failures] {
                ++failures;
                errno = error;
                return -1;
            };
            engine::FileLayer failing = engine::FileLayer::Posix();
            if (step == kWrite)
                failing.write = [fail](int, const void*, size_t) { return static_cast<ssize_t>(fail()); };
            if (step == kSync)
                failing.fsync = [fail](int) { return fail(); };
            if (step == kRename)
                failing.rename = [fail](const char*, const char*) { return fail(); };
            if (step == kFolderSync)
                failing.syncFolder = [fail](int) { return fail(); };
            eng().data().SetFileLayer(failing);
            ASSERT_TRUE(PlayAMoveThatLands());
            EXPECT_GE(failures, 1);
            const std::string now = bytes();
            // After a failed folder sync the new save is already in place; only its survival of a power
            // cut is in doubt.
            EXPECT_TRUE(now == (step == kFolderSync ? inMemory() : before));
            EXPECT_TRUE(HexDataListFromJson(now));
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);

            eng().data().SetFileLayer(engine::FileLayer::Posix());
            ASSERT_TRUE(PlayAMoveThatLands());
            EXPECT_TRUE(bytes() == inMemory());
        }
    }
}

}  // namespace
