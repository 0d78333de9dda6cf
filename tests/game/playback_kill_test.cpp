// A game killed while a move plays back (the engine goes without another frame) restarts with the board,
// score, coins and prices of the move the rules decided: no move is paid twice and none is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/block_creater.h"
#include "board/common_constants.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"
#include "rules/board_geometry.h"
#include "rules/piece_creator.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"

namespace {

enum class Move {
    ChainDrop,  // three 1s under 4 4 3 3 2 2 in the middle line: four merges and their chain coins
    Hammer,     // the 7 of 2 7 2 2 smashed: the 2s slide up and merge
    Refresh,
    LastDrop,  // the piece fills the board's last three cells: the game ends
};

constexpr int kMiddleLine = 3;
const std::vector<int> kOnes = {1, 1, 1};  // a piece no draw makes: no number comes three times

class PlaybackKill : public GameFixture {
  protected:
    // A new game of the board, whatever the case before left.
    void StartBoard(GameMode mode) {
        Launch();
        eng().store().DeleteAll();
        eng().data().Remove("HexGameData.json");
        eng().data().Remove("RectGameData.json");
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("TotalCoinCount", 1000);
        Restart(mode);
    }
    void Restart(GameMode mode) {
        Launch();
        StartMode(mode);
        Step(30);
        controller = NormalGameController::instance();
        blocks = NormalBlockCreater::instance();
        grids = NormalGridCreater::instance();
    }
    static int Cell(int line, int fromTop) {
        const rules::Geometry& geometry =
            rules::GeometryOf(GlobalValue::Hexagon() ? rules::Board::Hexagon : rules::Board::Square);
        return geometry.fromTop[static_cast<size_t>(line)][static_cast<size_t>(fromTop)];
    }
    static void PutLine(const std::vector<int>& numbers) {
        for (size_t i = 0; i < numbers.size(); ++i)
            PutNumber(Cell(kMiddleLine, static_cast<int>(i)), numbers[i]);
    }
    // Every cell taken with no two neighbours alike but the top three of the middle line, and the piece
    // that fills them as the pattern would.
    void FillAllButThreeCells() {
        auto pattern = [](int id) {
            const NormalGridCreater& g = *NormalGridCreater::instance();
            if (GlobalValue::Hexagon()) {
                const CustomKey& key = g.HexagonGridList[static_cast<size_t>(id)].CustomKey;
                return (key.x + 3 * key.y + 24) % 8 + 1;
            }
            return (GridType::GetRowNum(id) + 2 * GridType::GetColumnNum(id)) % 8 + 1;
        };
        rules::State game = controller->Game();
        for (int id = 0; id < rules::kCells; ++id)
            game.number[static_cast<size_t>(id)] = static_cast<int8_t>(pattern(id));
        std::vector<int> piece;
        for (int k = 0; k < 3; ++k) {
            piece.push_back(pattern(Cell(kMiddleLine, k)));
            game.number[static_cast<size_t>(Cell(kMiddleLine, k))] = rules::kEmpty;
        }
        controller->TakeGame(game);
        blocks->MakePiece(1, piece);
    }
    void Play(Move move) {
        switch (move) {
            case Move::ChainDrop:
                PutLine({4, 4, 3, 3, 2, 2});
                blocks->MakePiece(1, kOnes);
                DropWaitingPiece();
                break;
            case Move::Hammer:
                PutLine({2, 7, 2, 2});
                controller->Tools().ClickChuiziBtn();
                controller->Tools().UseHammerTool(
                    GlobalValue::Hexagon()
                        ? grids->HexagonGridList[static_cast<size_t>(Cell(kMiddleLine, 1))].Position
                        : grids->GridList[static_cast<size_t>(Cell(kMiddleLine, 1))].Position);
                break;
            case Move::Refresh:
                blocks->MakePiece(1, kOnes);
                controller->Tools().ClickRefreshBtn();
                break;
            case Move::LastDrop:
                FillAllButThreeCells();
                DropWaitingPiece();
                break;
        }
    }
    int Stored(const std::string& key) { return eng().store().GetInt(key); }
    std::vector<int> ShownPiece() const {
        const BlockData* piece =
            GlobalValue::Hexagon() ? blocks->CurrentHexBlockData.get() : blocks->CurrentBlockData.get();
        return piece ? piece->NumberArray : std::vector<int>{};
    }

    NormalGameController* controller = nullptr;
    NormalBlockCreater* blocks = nullptr;
    NormalGridCreater* grids = nullptr;
};

TEST_F(PlaybackKill, TheRestartedGameIsTheDecidedMoveWhole) {
    struct Case {
        const char* name;
        GameMode mode;
        Move move;
        float killAfter;  // seconds after the move was decided
    };
    const Case cases[] = {
        {"hexagon chain drop, the frame it is decided", GameMode::Hexagon, Move::ChainDrop, 0},
        {"hexagon chain drop, while it lands", GameMode::Hexagon, Move::ChainDrop, 0.1f},
        {"hexagon chain drop, in the first merge", GameMode::Hexagon, Move::ChainDrop, 0.5f},
        {"hexagon chain drop, in the last merge", GameMode::Hexagon, Move::ChainDrop, 1.5f},
        {"square chain drop, while it lands", GameMode::Rectangle, Move::ChainDrop, 0.1f},
        {"square chain drop, in a merge", GameMode::Rectangle, Move::ChainDrop, 0.8f},
        {"hexagon hammer, as it swings", GameMode::Hexagon, Move::Hammer, 0.3f},
        {"hexagon hammer, in the merge", GameMode::Hexagon, Move::Hammer, 0.9f},
        {"square hammer, as it swings", GameMode::Rectangle, Move::Hammer, 0.3f},
        {"hexagon refresh, the frame it is paid", GameMode::Hexagon, Move::Refresh, 0},
        {"hexagon refresh, as the piece flies", GameMode::Hexagon, Move::Refresh, 0.4f},
        {"square refresh, as the piece flies", GameMode::Rectangle, Move::Refresh, 0.25f},
        {"hexagon last drop, while it lands", GameMode::Hexagon, Move::LastDrop, 0.1f},
        {"square last drop, before the end is seen", GameMode::Rectangle, Move::LastDrop, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoard(c.mode);
        bool hex = c.mode == GameMode::Hexagon;
        rules::State before = controller->Game();
        Play(c.move);
        rules::State decided = controller->Game();
        ASSERT_NE(decided, before) << "the move was taken";
        if (c.move == Move::ChainDrop) {
            ASSERT_GT(decided.coins, before.coins);
        }
        Step(static_cast<int>(c.killAfter * 60 + 0.5f));
        if (c.move == Move::Refresh)
            ASSERT_EQ(ShownPiece(), kOnes) << "the new piece is not drawn yet";
        else if (c.move == Move::LastDrop)
            ASSERT_FALSE(controller->GameEnded()) << "the end is not seen yet";
        else
            ASSERT_TRUE(controller->Session().MovePlaying()) << "the move still plays";

        Restart(c.mode);
        const rules::State& restored = controller->Game();
        EXPECT_EQ(restored.number, decided.number);
        EXPECT_EQ(restored.score, decided.score);
        EXPECT_EQ(restored.best, decided.best);
        EXPECT_EQ(restored.coins, decided.coins);
        EXPECT_EQ(restored.prices, decided.prices);
        EXPECT_EQ(restored.cap, decided.cap);
        EXPECT_EQ(Stored(hex ? CommonConstants::CURRENT_HEX_POINTS : CommonConstants::CURRENT_RECT_POINTS),
                  decided.score);
        EXPECT_EQ(Stored(CommonConstants::TOTAL_COIN_COUNT), decided.coins);
        EXPECT_EQ(Stored(hex ? CommonConstants::Hex_CurrentHammerTool_NeededCoin
                             : CommonConstants::Rect_CurrentHammerTool_NeededCoin),
                  decided.prices.hammer);
        EXPECT_EQ(Stored(hex ? CommonConstants::Hex_CurrentRefreshTool_NeededCoin
                             : CommonConstants::Rect_CurrentRefreshTool_NeededCoin),
                  decided.prices.refresh);
        switch (c.move) {
            case Move::Hammer:
                // The hammer keeps the waiting piece.
                EXPECT_EQ(restored.piece.shape, before.piece.shape);
                EXPECT_EQ(restored.piece.numbers, before.piece.numbers);
                break;
            case Move::ChainDrop:
            case Move::Refresh: {
                // The piece the move used (or the refresh paid to replace) is not shown again: a new one
                // is drawn that fits, as the move's end would have drawn it, and saved.
                EXPECT_NE(ShownPiece(), kOnes);
                ASSERT_NE(restored.piece.shape, 0);
                EXPECT_FALSE(
                    rules::IsOutOfMove(restored.board, restored.piece.shape, rules::FreeCounts(restored)));
                EXPECT_EQ(Stored(CommonConstants::PieceSpentKey(hex)), 0);
                break;
            }
            case Move::LastDrop:
                // The game ends as it would have: the offer or the finish.
                Step(60);
                EXPECT_TRUE(controller->GameEnded());
                break;
        }
    }
}

}  // namespace
