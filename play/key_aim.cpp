// The arrow keys on the board: the waiting piece hovers over a chosen line and drops there.
#include <algorithm>

#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"

namespace {

// Over the board: a piece lower than the board's edge counts as still in the slot.
constexpr float kHoverY = 2.0f;
constexpr int kMiddleLine = 3;

}  // namespace

// The keys act when a finger could take the piece: not during a move, after the end, in the square
// tutorial's tap step, with the hammer armed, or while a finger holds the piece.
void NormalGameController::AimPieceByKey(int step) {
    if (LockMoveBlocks || gameEnded || GameOver || isDraging || UsingChuiZiTool || !blocks_ ||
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

void NormalGameController::DropPieceByKey() {
    if (LockMoveBlocks || gameEnded || GameOver || isDraging || UsingChuiZiTool || !blocks_ ||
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
