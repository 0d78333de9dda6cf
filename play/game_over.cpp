// The play controller's end of a game: the board hands the end to the screens, the continue clears the
// five lowest cells of every line, the finish stops the board for good.
#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"
#include "rules/moves.h"

namespace {

constexpr float kClearSeconds = 0.5f;

// A cell the continue freed fades and swells away.
template <class Cell>
void ClearForContinue(engine::Engine& eng, Cell& cell) {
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
    gameEnded_ = true;
    Saved(session_.Save(false));
    engine::Log("--game over, score {}", screen().CurrentScore());
    // No piece is held through the offer or the finish.
    CurrentChosenHexBlock = nullptr;
    CurrentChosenBlock = nullptr;
    screen().GameOver();
}

void NormalGameController::FinishGame() {
    gameEnded_ = true;
    tools_.UsingChuiZiTool = false;
}

void NormalGameController::ClearGridsForReborn() {
    MovePlan plan = Decide(rules::Continue{});
    if (plan.busy || plan.refused || !stage_.grids || !stage_.blocks) {
        engine::LogWarning("a continue the game does not allow");
        return;
    }
    screen().Play(GameSound::Clear);
    engine::Engine& eng = *engine();
    for (const rules::Cleared& cleared : plan.cleared) {
        auto id = static_cast<size_t>(cleared.cell);
        if (GlobalValue::Hexagon())
            ClearForContinue(eng, stage_.grids->HexagonGridList[id]);
        else
            ClearForContinue(eng, stage_.grids->GridList[id]);
    }
    gameEnded_ = false;
    stage_.blocks->ReFreshBlock(false);
    if (GlobalValue::Hexagon())
        upkeep_.Redraw<HexOps>();
    else
        upkeep_.Redraw<RectOps>();
}
