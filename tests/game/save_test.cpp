// The saved game through real play: written after every move, restored exactly, refreshes kept out of
// the withdraw history, and damaged files that start a new game instead of crashing.
#include <gtest/gtest.h>

#include <vector>

#include "board/block_creater.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "play/normal_game_controller.h"
#include "support/game_fixture.h"
#include "ui/score_manager.h"

namespace {

class Saving : public GameFixture {
  protected:
    void Start(GameMode mode) {
        eng().store().SetInt("IsTutorial", 1);
        StartMode(mode);
        Step(30);
    }
    // Places the waiting piece with a plain drop straight up the middle and lets the move settle.
    void PlayOneMove() {
        NormalGameController& c = *NormalGameController::instance();
        NormalBlockCreater& b = *NormalBlockCreater::instance();
        c.CurrentChosenHexBlock = b.CurrentHexBlock.get();
        c.CurrentChosenBlock = b.CurrentBlock.get();
        engine::Node* piece = b.CurrentHexBlock ? b.CurrentHexBlock->BlockObj : b.CurrentBlock->BlockObj;
        piece->SetPosition({0, 2, 0});
        if (b.CurrentHexBlock)
            c.EndTouchControlForHex({0, 2});
        else
            c.EndTouchControl();
        for (int i = 0; i < 600 && GameController::LockMoveBlocks; ++i)
            Step(1);
        Step(30);
    }
    std::vector<std::pair<int, int>> HexCells() {
        std::vector<std::pair<int, int>> out;
        for (auto& c : NormalGridCreater::instance()->HexagonGridList)
            out.emplace_back(c.GridStatus, c.Number);
        return out;
    }
};

TEST_F(Saving, EveryMoveIsWrittenAndRestoredExactly) {
    Launch();
    Start(GameMode::Hexagon);
    PlayOneMove();
    PlayOneMove();
    auto cells = HexCells();
    auto piece = *NormalBlockCreater::instance()->CurrentHexBlockData;
    int score = ScoreManager::instance()->CurrentScore;
    auto file = eng().data().Read("HexGameData.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, ToJson(*NormalGameController::instance()->CurrentHexDataList));
    EXPECT_EQ(NormalGameController::instance()->CurrGameHexDataList.size(), 3u);

    Launch();
    StartMode(GameMode::Hexagon);
    Step(30);
    EXPECT_TRUE(GlobalValue::ISPLAYING);
    EXPECT_EQ(HexCells(), cells);
    EXPECT_EQ(NormalBlockCreater::instance()->CurrentHexBlockData->BlockTypeIndex, piece.BlockTypeIndex);
    EXPECT_EQ(NormalBlockCreater::instance()->CurrentHexBlockData->NumberArray, piece.NumberArray);
    EXPECT_EQ(ScoreManager::instance()->CurrentScore, score);
    // The history of a new game screen starts from the restored state.
    EXPECT_EQ(NormalGameController::instance()->CurrGameHexDataList.size(), 1u);
}

TEST_F(Saving, ARefreshRewritesThePieceButNotTheHistory) {
    Launch();
    Start(GameMode::Rectangle);
    PlayOneMove();
    NormalGameController& c = *NormalGameController::instance();
    size_t history = c.CurrGameRectDataList.size();
    auto before = c.CurrGameRectDataList.back().BlockDatas;
    NormalBlockCreater::instance()->ReFreshBlock(true);
    Step(30);
    EXPECT_EQ(c.CurrGameRectDataList.size(), history);
    EXPECT_EQ(c.CurrGameRectDataList.back().BlockDatas, before);
    auto saved = SaveManager::GetRectData(eng().data(), "RectGameData.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->BlockDatas->NumberArray, NormalBlockCreater::instance()->CurrentBlockData->NumberArray);
}

TEST_F(Saving, ADamagedFileStartsANewGameAndIsReplaced) {
    Launch();
    ASSERT_TRUE(eng().data().WriteAtomic("HexGameData.json", "{\"Items\":{\"HexGridDatas\":[{\"Number\":4"));
    Launch();
    Start(GameMode::Hexagon);
    EXPECT_FALSE(GlobalValue::ISPLAYING);
    for (auto [status, number] : HexCells())
        EXPECT_EQ(status, 0);
    EXPECT_TRUE(SaveManager::GetHexData(eng().data(), "HexGameData.json"));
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

}  // namespace
