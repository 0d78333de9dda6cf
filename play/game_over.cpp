// The play controller's end of a game: the board hands the end to the screens, the continue clears the
// five lowest cells of every line, the finish stops the board for good.
#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "play/normal_game_controller.h"
#include "rules/board_geometry.h"

namespace {

constexpr float kClearSeconds = 0.5f;
// Lines hang from the top without gaps, so the five lowest cells are all a continue has to free.
constexpr int kClearedPerLine = 5;

template <class Cell>
void ClearForContinue(engine::Engine& eng, Cell& cell) {
    if (cell.GridStatus == 0)
        return;
    cell.GridStatus = 0;
    cell.Number = -1;
    if (cell.NumberText)
        cell.NumberText->text.clear();
    if (cell.GridSpriteRenderer)
        eng.tweens.Color(*cell.GridSpriteRenderer, GlobalValue::InvisibleColor, kClearSeconds);
    if (engine::Node* tile = cell.SubTransform)
        eng.tweens.Scale(*tile, {2, 2}, kClearSeconds)->OnComplete([tile] { tile->SetLocalScale({1, 1}); });
}

}  // namespace

// The board is saved as it ended (outside the withdraw history): an app closed on the continue offer
// comes back to it.
void NormalGameController::TheGameOver() {
    gameEnded = true;
    LockMoveBlocks = true;
    if (GlobalValue::Hexagon())
        SaveDataForHexMode(true);
    else
        SaveDataForRectMode(true);
    engine::Log("--game over, score {}", screen().CurrentScore());
    screen().GameOver();
}

void NormalGameController::FinishGame() {
    gameEnded = true;
    LockMoveBlocks = true;
    UsingChuiZiTool = false;
}

void NormalGameController::ClearGridsForReborn() {
    screen().Play(GameSound::Clear);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    engine::Engine& eng = *engine();
    if (GlobalValue::Hexagon()) {
        for (int x = -3; x <= 3; ++x) {
            int bottom = YBottomIndexsArray[static_cast<size_t>(x + 3)];
            for (int y = bottom; y < bottom + kClearedPerLine; ++y)
                if (HexagonGridType* cell = grids.HexCellAt(x, y))
                    ClearForContinue(eng, *cell);
        }
    } else {
        for (int line = 0; line < 7; ++line)
            for (int row = 9 - kClearedPerLine; row < 9; ++row)
                ClearForContinue(eng, grids.GridList[static_cast<size_t>(GridType::GetID(line, row))]);
    }
    for (int8_t cell : rules::GeometryOf(game_.board).continueCells)
        game_.number[static_cast<size_t>(cell)] = rules::kEmpty;
    gameEnded = false;
    NormalBlockCreater::instance()->ReFreshBlock(false);
    if (GlobalValue::Hexagon()) {
        UpdateGridBoundarys();
        UpdateLimitationPosys();
    } else {
        UpdateRectGridBoundarys();
        UpdateRectLimitationPosys();
    }
    LockMoveBlocks = false;
    engine::Log("LockMoveBlocks : {}", LockMoveBlocks ? "True" : "False");
}
