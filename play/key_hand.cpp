// The keys as a hand on the board: the turn, the waiting piece hovering over a chosen line and dropping
// there, or with the hammer armed a target moving over the cells and struck.
#include <algorithm>
#include <cmath>

#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/board_ops.h"
#include "play/key_hand.h"
#include "play/normal_game_controller.h"

namespace {

// Over the board: a piece lower than the board's edge counts as still in the slot.
constexpr float kHoverY = 2.0f;
constexpr int kMiddleLine = 3;
constexpr float kTargetGrowth = 1.2f;

// The cell nearest the target within 45 degrees of the direction; the first taken cell when there is no
// target yet; -1 when there is none.
template <class Cell>
int NextTarget(const std::vector<Cell>& cells, int from, engine::Vec2 direction) {
    if (from < 0 || static_cast<size_t>(from) >= cells.size()) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].GridStatus == 1)
                return static_cast<int>(i);
        return -1;
    }
    engine::Vec2 at = cells[static_cast<size_t>(from)]._Grid->position().xy();
    int best = from;
    float bestDistance = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::Vec2 d = cells[i]._Grid->position().xy() - at;
        float along = d.x * direction.x + d.y * direction.y;
        float across = std::abs(d.x * direction.y - d.y * direction.x);
        float distance = along * along + across * across;
        if (along > across && (best == from || distance < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// The waiting piece of the board in play, or none.
engine::Node* WaitingPiece(const NormalBlockCreater& blocks, bool hex) {
    if (hex)
        return blocks.CurrentHexBlock ? blocks.CurrentHexBlock->BlockObj : nullptr;
    return blocks.CurrentBlock ? blocks.CurrentBlock->BlockObj : nullptr;
}

}  // namespace

// The keys act when a finger could take the piece: not during a move, after the end, in the square
// tutorial's tap step, with the hammer armed, or while a finger holds the piece.
void KeyHand::Aim(int step) {
    NormalGameController& g = game_;
    NormalBlockCreater* blocks = NormalBlockCreater::instance();
    NormalGridCreater* grids = NormalGridCreater::instance();
    if (!g.InputFree() || g.GameEnded() || g.GameOver || g.isDraging || g.Tools().UsingChuiZiTool ||
        !blocks || !grids || g.engine()->input.touchCount() > 0)
        return;
    bool hex = GlobalValue::Hexagon();
    if (g.OnlyRotate && !hex)
        return;
    engine::Node* piece = WaitingPiece(*blocks, hex);
    if (!piece)
        return;
    line_ = std::clamp((piece_ == piece ? line_ : kMiddleLine) + step, 0, 6);
    piece_ = piece;
    // Taken as a finger takes it, then placed over the line as a drag would place it there.
    g.engine()->tweens.Kill(piece);
    g.CurrBlockObj = piece;
    g.adjustOffset = {0, 0};
    piece->SetPosition({grids->LinePosX[static_cast<size_t>(line_)], kHoverY, piece->position().z});
    if (hex) {
        g.CurrentChosenHexBlock = blocks->CurrentHexBlock.get();
        g.Drag().TouchingControlForHex(piece->position().xy());
    } else {
        g.CurrentChosenBlock = blocks->CurrentBlock.get();
        g.Drag().TouchingControl(piece->position().xy());
    }
}

void KeyHand::Turn() {
    NormalGameController& g = game_;
    NormalBlockCreater* blocks = NormalBlockCreater::instance();
    if (!g.InputFree() || g.GameEnded() || g.GameOver || g.isDraging || !blocks)
        return;
    HexBlock* hex = GlobalValue::Hexagon() ? blocks->CurrentHexBlock.get() : nullptr;
    Block* square = GlobalValue::Hexagon() ? nullptr : blocks->CurrentBlock.get();
    if ((hex && !hex->BlockObj) || (square && !square->BlockObj) || (!hex && !square))
        return;
    if (g.IsTutorial && g.screen().TutorialStep() == 1)
        g.Drop().UpdateHandleStep();
    g.screen().Play(GameSound::Rotate);
    engine::Node* piece = hex ? hex->BlockObj : square->BlockObj;
    if (hex)
        g.Turn().TurnPiece<HexOps>(hex);
    else
        g.Turn().TurnPiece<RectOps>(square);
    if (piece == piece_)
        g.engine()->routines.Start(HoverAgainAfterTurn(piece), &g.node());
}

engine::Routine KeyHand::HoverAgainAfterTurn(const engine::Node* piece) {
    co_await engine::WaitUntil{[this] { return game_.InputFree(); }};
    if (piece == piece_)
        Aim(0);
}

void KeyHand::Drop() {
    NormalGameController& g = game_;
    NormalBlockCreater* blocks = NormalBlockCreater::instance();
    if (!g.InputFree() || g.GameEnded() || g.GameOver || g.isDraging || g.Tools().UsingChuiZiTool ||
        !blocks || g.engine()->input.touchCount() > 0)
        return;
    bool hex = GlobalValue::Hexagon();
    engine::Node* piece = WaitingPiece(*blocks, hex);
    if (!piece || piece != piece_)
        return;
    piece_ = nullptr;
    // A turn by key while hovering lets go of the piece; it is taken again for the drop.
    if (hex) {
        g.CurrentChosenHexBlock = blocks->CurrentHexBlock.get();
        g.Drop().EndTouchControlForHex(piece->position().xy());
    } else {
        g.CurrentChosenBlock = blocks->CurrentBlock.get();
        g.Drop().EndTouchControl();
    }
}

engine::Node* KeyHand::TargetTile() {
    NormalGridCreater* grids = NormalGridCreater::instance();
    auto tile = [this](auto& cells) -> engine::Node* {
        return target_ >= 0 && static_cast<size_t>(target_) < cells.size()
                   ? cells[static_cast<size_t>(target_)]._Grid
                   : nullptr;
    };
    if (!grids)
        return nullptr;
    return GlobalValue::Hexagon() ? tile(grids->HexagonGridList) : tile(grids->GridList);
}

void KeyHand::ClearTarget() {
    if (engine::Node* tile = TargetTile())
        tile->SetLocalScale(targetScale_);
    target_ = -1;
}

void KeyHand::MoveTarget(engine::Vec2 direction) {
    NormalGameController& g = game_;
    NormalGridCreater* grids = NormalGridCreater::instance();
    if (!g.Tools().UsingChuiZiTool || !g.InputFree() || g.GameEnded() || g.GameOver || !grids)
        return;
    int next = GlobalValue::Hexagon() ? NextTarget(grids->HexagonGridList, target_, direction)
                                      : NextTarget(grids->GridList, target_, direction);
    ClearTarget();
    target_ = next;
    if (engine::Node* tile = TargetTile()) {
        targetScale_ = tile->localScale();
        tile->SetLocalScale(targetScale_ * kTargetGrowth);
    }
}

void KeyHand::Strike() {
    NormalGameController& g = game_;
    if (!g.Tools().UsingChuiZiTool || !g.InputFree() || g.GameEnded() || g.GameOver ||
        !NormalGridCreater::instance())
        return;
    engine::Node* tile = TargetTile();
    if (!tile)
        return;
    engine::Vec2 at = tile->position().xy();
    ClearTarget();
    g.Tools().UseHammerTool(at);
}

// R and Tab turn the piece; with the hammer armed the arrows move its target and Space or Enter strikes;
// otherwise Left and Right aim the piece and Up or Space drop it.
void KeyHand::Take(engine::Key key) {
    using engine::Key;
    bool hammer = game_.Tools().UsingChuiZiTool;
    bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (key == Key::R || key == Key::Tab)
        Turn();
    else if (hammer && (key == Key::Space || key == Key::Enter))
        Strike();
    else if (hammer && arrow)
        MoveTarget(key == Key::Left    ? engine::Vec2{-1, 0}
                   : key == Key::Right ? engine::Vec2{1, 0}
                   : key == Key::Up    ? engine::Vec2{0, 1}
                                       : engine::Vec2{0, -1});
    else if (key == Key::Left || key == Key::Right)
        Aim(key == Key::Left ? -1 : 1);
    else if (key == Key::Up || key == Key::Space)
        Drop();
}
