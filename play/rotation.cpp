// Turning the waiting piece: a sixth of a turn on the hexagon board, a quarter on the square board. The
// model turns at once; the looks follow in 0.15 s with every number kept upright.
#include "board/block_creater.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

// Touches wait this long after a turn, a little longer than its look.
constexpr float kTurnLookSeconds = 0.18f;

// Turns the piece by `degrees` (negative: clockwise) and each cell back, so the numbers stay upright.
void TurnLooks(engine::Engine& eng, engine::Node& piece, float degrees, std::function<void()> done) {
    eng.tweens
        .Value([&piece] { return piece.localRotation(); }, [&piece](float v) { piece.SetLocalRotation(v); },
               piece.localRotation() + degrees, 0.15f, &piece)
        ->OnComplete(std::move(done));
    for (size_t i = 0; i < piece.childCount(); ++i) {
        engine::Node* cell = piece.child(i);
        eng.tweens.Value([cell] { return cell->localRotation(); },
                         [cell](float v) { cell->SetLocalRotation(v); }, cell->localRotation() - degrees,
                         0.15f, cell);
    }
}

}  // namespace

template <class Ops>
void NormalGameController::TurnPiece(typename Ops::Piece* piece) {
    if (!piece)
        return;
    pieceLookPlaying_ = true;
    engine()->routines.Start(EndLookAfter(kTurnLookSeconds), &node());
    HidePieceStrips(*piece);
    Ops::TurnModel(*piece);
    TurnGame();
    engine::Node* turned = piece->BlockObj;
    TurnLooks(*engine(), *turned, Ops::kTurnDegrees, [this, turned] {
        // A withdraw or a refresh may have replaced the piece while it turned: its strips are drawn anew
        // with it, and nothing is left of the one that turned.
        const typename Ops::Piece* current = [this]() -> const typename Ops::Piece* {
            if constexpr (Ops::kHexagon)
                return blocks_ ? blocks_->CurrentHexBlock.get() : nullptr;
            else
                return blocks_ ? blocks_->CurrentBlock.get() : nullptr;
        }();
        if (!current || current->BlockObj != turned)
            return;
        DrawPieceStrips<Ops>(*current);
        Chosen<Ops>() = nullptr;
        LastBlockObj = nullptr;
        CurrBlockObj = nullptr;
    });
}

engine::Routine NormalGameController::EndLookAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    pieceLookPlaying_ = false;
}

template void NormalGameController::TurnPiece<HexOps>(HexBlock*);
template void NormalGameController::TurnPiece<RectOps>(Block*);
