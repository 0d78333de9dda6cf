// The hammer, refresh and withdraw: paying, doubling prices, the coin store when coins are short, and what
// each does to the board, the piece and the withdraw history.
#include <gtest/gtest.h>

#include <vector>

#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/coin_balance.h"
#include "board/normal_grid_creater.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/score_manager.h"

namespace {

// Plays real boards and uses the three paid tools on them, then compares coins, prices, cells, the
// waiting piece and the withdraw history with what they should be. StartBoard must come first in a
// test, because it launches the game with a chosen balance and fills the pointers the other
// helpers use. Tests then place numbers or drop pieces, call a tool and run frames until the board
// is at rest. A tool costs 25 at first and its price doubles with each paid use, which most of the
// sums below rest on.
class Tools : public GameFixture {
  protected:
    // Launches twice: the first launch gives a store to write to, and the second reads the coins
    // from it into GlobalValue. The pointers are fetched last because they belong to the game just
    // started; a further Launch calls for fetching them anew.
    void StartBoard(GameMode mode, int startCoins) {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("TotalCoinCount", startCoins);
        Launch();
        StartMode(mode);
        Step(30);
        grids = NormalGridCreater::instance();
        blocks = NormalBlockCreater::instance();
        controller = NormalGameController::instance();
        this->coins = CoinManager::Instance;
    }
    // Runs frames until input is free again, 600 at the most so that a stuck move cannot hang the
    // test, and then 30 more. If input is already free, only those 30 run.
    void Settle() {
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Step(1);
        Step(30);
    }
    // Sets a cell directly by its id, so a test can build a position without dropping a piece.
    static void Put(HexagonGridType* cell, int number) { PutNumber(cell->GridID, number); }
    // Drops the waiting piece straight up the middle and lets the move settle.
    void PlayOneMove() {
        DropWaitingPiece();
        Settle();
    }
    // Takes a snapshot of status and number, cell by cell. It walks the lists of both board
    // shapes, so one helper serves either mode, and two snapshots are equal only if the cells
    // match in order.
    std::vector<std::pair<int, int>> Board() {
        std::vector<std::pair<int, int>> out;
        for (auto& c : grids->HexagonGridList)
            out.emplace_back(c.GridStatus, c.Number);
        for (auto& c : grids->GridList)
            out.emplace_back(c.GridStatus, c.Number);
        return out;
    }
    // A store that does not exist yet counts as hidden.
    bool StoreShown() { return coins->CoinStoreUI && coins->CoinStoreUI->activeSelf(); }
    bool Interactable(engine::Node* button) { return button->Get<engine::Button>()->interactable; }

    NormalGridCreater* grids = nullptr;
    NormalBlockCreater* blocks = nullptr;
    NormalGameController* controller = nullptr;
    CoinManager* coins = nullptr;
};

TEST_F(Tools, HammerPaysOnlyWhenItStrikesAndThePriceDoubles) {
    StartBoard(GameMode::Hexagon, 30);
    Put(grids->HexCellAt(0, 6), 3);
    controller->Tools().ClickChuiziBtn();
    EXPECT_TRUE(controller->Tools().UsingChuiZiTool);
    // Arming is free; the coins go when the hammer strikes. Here 30 - 25 leaves 5 and the price
    // becomes 50.
    EXPECT_EQ(GlobalValue::TotalCoinCount, 30);
    controller->Tools().UseHammerTool(grids->HexCellAt(0, 6)->Position);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 5);
    EXPECT_EQ(coins->currHammerNeededCoin, 50);
    EXPECT_EQ(eng().store().GetInt("HexCurrentHammerToolNeededCoin"), 50);
    EXPECT_EQ(eng().store().GetInt("TotalCoinCount"), 5);
    Settle();
    EXPECT_EQ(grids->HexCellAt(0, 6)->GridStatus, 0);
    // With 5 coins against a price of 50, this press opens the coin store instead of arming the
    // hammer.
    controller->Tools().ClickChuiziBtn();
    EXPECT_FALSE(controller->Tools().UsingChuiZiTool);
    EXPECT_TRUE(StoreShown());
}

TEST_F(Tools, PressingTheHammerAgainDisarmsWithoutCost) {
    StartBoard(GameMode::Rectangle, 100);
    controller->Tools().ClickChuiziBtn();
    controller->Tools().ClickChuiziBtn();
    EXPECT_FALSE(controller->Tools().UsingChuiZiTool);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 100);
    EXPECT_EQ(coins->currHammerNeededCoin, 25);
}

TEST_F(Tools, AStrikeOnAFreeCellOnlyDisarms) {
    StartBoard(GameMode::Hexagon, 100);
    controller->Tools().ClickChuiziBtn();
    // The cell is empty, so the strike has no target: the hammer is put away, no coins are taken
    // and input is not held up by a move.
    controller->Tools().UseHammerTool(grids->HexCellAt(2, 2)->Position);
    EXPECT_FALSE(controller->Tools().UsingChuiZiTool);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 100);
    EXPECT_TRUE(GameInputFree());
}

TEST_F(Tools, AStrikeInTheMiddleOfALineLetsTheRestSlideUpAndMerge) {
    StartBoard(GameMode::Hexagon, 100);
    // From the top the line reads 2, 7, 2, 2. Removing the 7 lets the lower twos slide up against
    // the first, and the three merge into one 3 in the top cell, which leaves the cell below it
    // free.
    Put(grids->HexCellAt(0, 6), 2);
    Put(grids->HexCellAt(0, 5), 7);
    Put(grids->HexCellAt(0, 4), 2);
    Put(grids->HexCellAt(0, 3), 2);
    size_t history = controller->WithdrawHistory().size();
    controller->Tools().ClickChuiziBtn();
    controller->Tools().UseHammerTool(grids->HexCellAt(0, 5)->Position);
    Settle();
    EXPECT_EQ(grids->HexCellAt(0, 6)->Number, 3);
    EXPECT_EQ(grids->HexCellAt(0, 5)->GridStatus, 0);
    EXPECT_EQ(ScoreManager::instance()->CurrentScore, 1 * 3 * 2);
    // Saved with a history entry, no new piece, tool buttons off until the next placement.
    EXPECT_EQ(controller->WithdrawHistory().size(), history + 1);
    EXPECT_FALSE(ButtonManager::instance()->GameToolButtons->Get<engine::CanvasGroup>()->interactable);
    PlayOneMove();
    EXPECT_TRUE(ButtonManager::instance()->GameToolButtons->Get<engine::CanvasGroup>()->interactable);
}

TEST_F(Tools, ArmedHammerWithTooFewCoinsOpensTheStoreAndStaysArmed) {
    StartBoard(GameMode::Hexagon, 60);
    controller->Tools().ClickChuiziBtn();
    // Add takes a difference, so this brings the balance to exactly 10: with 60 coins it adds -50.
    CoinBalance::Add(eng().store(), 10 - CoinBalance::Get());
    // A second press normally disarms, but 10 coins are below the price of 25. The shortage is
    // dealt with first, so the store opens and the hammer stays armed.
    controller->Tools().ClickChuiziBtn();
    EXPECT_TRUE(controller->Tools().UsingChuiZiTool);
    EXPECT_TRUE(StoreShown());
}

TEST_F(Tools, AStrikeThatCanNoLongerBePaidDoesNotHappen) {
    StartBoard(GameMode::Hexagon, 40);
    Put(grids->HexCellAt(0, 6), 3);
    controller->Tools().ClickChuiziBtn();
    controller->Tools().ClickRefreshBtn();  // 25 paid, 15 left: less than the hammer's 25
    Step(60);
    // The price is checked again at the strike, because coins may have been spent since arming. A
    // refused strike leaves the tile, the balance and the price as they were, but unlike a refused
    // press it also disarms.
    controller->Tools().UseHammerTool(grids->HexCellAt(0, 6)->Position);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 15);
    EXPECT_EQ(grids->HexCellAt(0, 6)->Number, 3);
    EXPECT_FALSE(controller->Tools().UsingChuiZiTool);
    EXPECT_TRUE(StoreShown());
    EXPECT_EQ(coins->currHammerNeededCoin, 25);
}

// The withdraw (its key, taken before the frame's tweens) replaces the waiting piece in the frame its turn
// ends: the end of the turn must not reach the piece that went (a sanitizer build saw it read freed memory).
TEST_F(Tools, AWithdrawInTheFrameATurnEndsLeavesTheNewPieceWhole) {
    for (GameMode mode : {GameMode::Rectangle, GameMode::Hexagon}) {
        // The key is pressed after 6 to 11 frames of turning, so that the test does not depend on
        // one exact turn length. The trace names the frame count when a check fails.
        for (int frames = 6; frames <= 11; ++frames) {
            SCOPED_TRACE(frames);
            StartBoard(mode, 100);
            // Two moves give the withdraw something to go back to; with no move played it would be
            // refused and the piece would not be replaced.
            PlayOneMove();
            PlayOneMove();
            if (mode == GameMode::Hexagon)
                controller->Turn().TurnPiece<HexOps>(blocks->CurrentHexBlock.get());
            else
                controller->Turn().TurnPiece<RectOps>(blocks->CurrentBlock.get());
            Step(frames);
            // The withdraw goes through the key and not through ClickRetryBtn, so that it runs at
            // its real place within the frame.
            eng().input.KeyDown(engine::Key::Num3);
            Step(30);
            EXPECT_TRUE(blocks->CurrentHexBlock || blocks->CurrentBlock);
            // The turn of the replaced piece must not leave the session believing that a move is
            // still playing.
            EXPECT_FALSE(controller->Session().MovePlaying());
        }
    }
}

TEST_F(Tools, TwoMovesThenAWithdrawGoBackOneMove) {
    StartBoard(GameMode::Hexagon, 100);
    EXPECT_FALSE(Interactable(ButtonManager::instance()->RetryBtn));
    PlayOneMove();
    auto boardAfterFirst = Board();
    // Copied by value, because the current piece data changes with the next move.
    auto pieceAfterFirst = *blocks->CurrentHexBlockData;
    PlayOneMove();
    // The history starts with one entry for the opening position and each move adds one, so two
    // moves make three.
    ASSERT_EQ(controller->WithdrawHistory().size(), 3u);
    EXPECT_TRUE(Interactable(ButtonManager::instance()->RetryBtn));
    controller->Tools().ClickRetryBtn();
    Step(30);
    EXPECT_EQ(Board(), boardAfterFirst);
    EXPECT_EQ(blocks->CurrentHexBlockData->NumberArray, pieceAfterFirst.NumberArray);
    EXPECT_EQ(blocks->CurrentHexBlockData->BlockTypeIndex, pieceAfterFirst.BlockTypeIndex);
    EXPECT_EQ(controller->WithdrawHistory().size(), 2u);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 75);
    EXPECT_EQ(coins->currWithdrawNeededCoin, 50);
    // The second withdraw costs 50, which the remaining 75 coins cover. It leaves just the opening
    // entry, so the board is empty and the button is off again.
    controller->Tools().ClickRetryBtn();
    Step(30);
    EXPECT_EQ(controller->WithdrawHistory().size(), 1u);
    EXPECT_FALSE(Interactable(ButtonManager::instance()->RetryBtn));
    for (auto [status, number] : Board())
        EXPECT_EQ(status, 0);
}

// Nothing to go back to: the withdraw is refused before it costs anything.
TEST_F(Tools, AWithdrawWithNothingToTakeBackCostsNothing) {
    StartBoard(GameMode::Hexagon, 100);
    ASSERT_EQ(controller->WithdrawHistory().size(), 1u);
    auto board = Board();
    // Called directly, so the disabled button does not stand in the way and the refusal has to
    // come from the withdraw itself. With 100 coins at hand, the store must stay closed too.
    controller->Tools().ClickRetryBtn();
    Step(30);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 100);
    EXPECT_EQ(coins->currWithdrawNeededCoin, 25);
    EXPECT_EQ(controller->WithdrawHistory().size(), 1u);
    EXPECT_EQ(Board(), board);
    EXPECT_FALSE(StoreShown());
}

TEST_F(Tools, ARefreshLeavesTheHistoryAlone) {
    StartBoard(GameMode::Rectangle, 200);
    PlayOneMove();
    auto boardBefore = Board();
    // The front of the history is its oldest entry, here the opening position with the first
    // piece. It is copied because the history changes later.
    rules::Piece pieceBefore = controller->WithdrawHistory().front().piece;
    size_t history = controller->WithdrawHistory().size();
    controller->Tools().ClickRefreshBtn();
    Step(60);
    EXPECT_EQ(controller->WithdrawHistory().size(), history);
    EXPECT_EQ(coins->currRefreshNeededCoin, 50);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 175);
    ASSERT_TRUE(blocks->CurrentBlock);
    // The refresh added no entry, so this withdraw takes back the placement before it, not the
    // refresh. The refreshed piece is dropped and the first piece returns.
    controller->Tools().ClickRetryBtn();
    Step(30);
    // Back to the empty board and the first piece, from before the placement.
    for (auto [status, number] : Board())
        EXPECT_EQ(status, 0);
    ASSERT_TRUE(blocks->CurrentBlockData);
    EXPECT_EQ(blocks->CurrentBlockData->BlockTypeIndex, pieceBefore.shape);
    EXPECT_EQ(controller->Game().piece, pieceBefore);
}

TEST_F(Tools, PricesStartAt25InEveryNewGame) {
    StartBoard(GameMode::Hexagon, 500);
    Put(grids->HexCellAt(0, 6), 3);
    controller->Tools().ClickRefreshBtn();
    Step(60);
    controller->Tools().ClickRefreshBtn();
    Step(60);
    // The two refreshes cost 25 and 50, so the next one costs 100 and 425 coins remain.
    EXPECT_EQ(coins->currRefreshNeededCoin, 100);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 500 - 25 - 50);
    // A new game (no saved file) prices every tool at 25 again.
    eng().data().Remove("HexGameData.json");
    Launch();
    StartMode(GameMode::Hexagon);
    // Asks for the instance again, since the coins member was set before this launch.
    EXPECT_EQ(CoinManager::Instance->currRefreshNeededCoin, 25);
    EXPECT_EQ(eng().store().GetInt("Hex_CurrentRefreshToolNeededCoin"), 25);
}

}  // namespace
