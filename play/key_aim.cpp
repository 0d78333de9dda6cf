// The arrow keys on the board: the waiting piece hovers over a chosen line and drops there, or with the
// hammer armed a target moves over the cells and is struck.
#include <algorithm>
#include <cmath>

#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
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

}  // namespace

// The keys act when a finger could take the piece: not during a move, after the end, in the square
// tutorial's tap step, with the hammer armed, or while a finger holds the piece.
void NormalGameController::AimPieceByKey(int step) {
    if (!InputFree() || gameEnded || GameOver || isDraging || UsingChuiZiTool || !blocks_ ||
        engine()->input.touchCount() > 0)
        return;
    bool hex = GlobalValue::Hexagon();
    if (OnlyRotate && !hex)
        return;
    engine::Node* piece = hex ? (blocks_->CurrentHexBlock ? blocks_->CurrentHexBlock->BlockObj : nullptr)
                              : (blocks_->CurrentBlock ? blocks_->CurrentBlock->BlockObj : nullptr);
    if (!piece)
        return;
    keyLine_ = std::clamp((keyPiece_ == piece ? keyLine_ : kMiddleLine) + step, 0, 6);
    keyPiece_ = piece;
    // Taken as a finger takes it, then placed over the line as a drag would place it there.
    engine()->tweens.Kill(piece);
    CurrBlockObj = piece;
    adjustOffset = {0, 0};
    piece->SetPosition({grids_->LinePosX[static_cast<size_t>(keyLine_)], kHoverY, piece->position().z});
    if (hex) {
        CurrentChosenHexBlock = blocks_->CurrentHexBlock.get();
        TouchingControlForHex(piece->position().xy());
    } else {
        CurrentChosenBlock = blocks_->CurrentBlock.get();
        TouchingControl(piece->position().xy());
    }
}

engine::Routine NormalGameController::HoverAgainAfterTurn(const engine::Node* piece) {
    co_await engine::WaitUntil{[this] { return InputFree(); }};
    if (piece == keyPiece_)
        AimPieceByKey(0);
}

void NormalGameController::DropPieceByKey() {
    if (!InputFree() || gameEnded || GameOver || isDraging || UsingChuiZiTool || !blocks_ ||
        engine()->input.touchCount() > 0)
        return;
    bool hex = GlobalValue::Hexagon();
    HexBlock* hexPiece = hex ? blocks_->CurrentHexBlock.get() : nullptr;
    Block* squarePiece = hex ? nullptr : blocks_->CurrentBlock.get();
    engine::Node* piece = hexPiece ? hexPiece->BlockObj : squarePiece ? squarePiece->BlockObj : nullptr;
    if (!piece || piece != keyPiece_)
        return;
    keyPiece_ = nullptr;
    // A turn by key while hovering lets go of the piece; it is taken again for the drop.
    if (hex) {
        CurrentChosenHexBlock = hexPiece;
        EndTouchControlForHex(piece->position().xy());
    } else {
        CurrentChosenBlock = squarePiece;
        EndTouchControl();
    }
}

engine::Node* NormalGameController::HammerTargetTile() {
    auto tile = [this](auto& cells) -> engine::Node* {
        return hammerTarget_ >= 0 && static_cast<size_t>(hammerTarget_) < cells.size()
                   ? cells[static_cast<size_t>(hammerTarget_)]._Grid
                   : nullptr;
    };
    return GlobalValue::Hexagon() ? tile(grids_->HexagonGridList) : tile(grids_->GridList);
}

void NormalGameController::ClearHammerTarget() {
    if (engine::Node* tile = HammerTargetTile())
        tile->SetLocalScale(hammerTargetScale_);
    hammerTarget_ = -1;
}

void NormalGameController::MoveHammerTarget(engine::Vec2 direction) {
    if (!UsingChuiZiTool || !InputFree() || gameEnded || GameOver || !grids_)
        return;
    int next = GlobalValue::Hexagon() ? NextTarget(grids_->HexagonGridList, hammerTarget_, direction)
                                      : NextTarget(grids_->GridList, hammerTarget_, direction);
    ClearHammerTarget();
    hammerTarget_ = next;
    if (engine::Node* tile = HammerTargetTile()) {
        hammerTargetScale_ = tile->localScale();
        tile->SetLocalScale(hammerTargetScale_ * kTargetGrowth);
    }
}

void NormalGameController::StrikeHammerTarget() {
    if (!UsingChuiZiTool || !InputFree() || gameEnded || GameOver || !grids_)
        return;
    engine::Node* tile = HammerTargetTile();
    if (!tile)
        return;
    engine::Vec2 at = tile->position().xy();
    ClearHammerTarget();
    UseHammerTool(at);
}

// R and Tab turn the piece; with the hammer armed the arrows move its target and Space or Enter strikes;
// otherwise Left and Right aim the piece and Up or Space drop it.
void NormalGameController::TakeKey(engine::Key key) {
    using engine::Key;
    bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
    if (key == Key::R || key == Key::Tab)
        TurnPieceByKey();
    else if (UsingChuiZiTool && (key == Key::Space || key == Key::Enter))
        StrikeHammerTarget();
    else if (UsingChuiZiTool && arrow)
        MoveHammerTarget(key == Key::Left    ? engine::Vec2{-1, 0}
                         : key == Key::Right ? engine::Vec2{1, 0}
                         : key == Key::Up    ? engine::Vec2{0, 1}
                                             : engine::Vec2{0, -1});
    else if (key == Key::Left || key == Key::Right)
        AimPieceByKey(key == Key::Left ? -1 : 1);
    else if (key == Key::Up || key == Key::Space)
        DropPieceByKey();
}
