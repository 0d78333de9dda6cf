#include "play/piece_turn.h"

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
void PieceTurn::TurnPiece(typename Ops::Piece* piece) {
    if (!piece)
        return;
    stage_.pieceLookPlaying = true;
    stage_.engine().routines.Start(EndLookAfter(kTurnLookSeconds), &stage_.node());
    BoardUpkeep::HidePieceStrips(*piece);
    Ops::TurnModel(*piece);
    game_.Session().Play(rules::Turn{});
    engine::Node* turned = piece->BlockObj;
    TurnLooks(stage_.engine(), *turned, Ops::kTurnDegrees, [this, turned] {
        // A withdraw or a refresh may have replaced the piece while it turned: its strips are drawn anew
        // with it, and nothing is left of the one that turned.
        const typename Ops::Piece* current = [this]() -> const typename Ops::Piece* {
            if constexpr (Ops::kHexagon)
                return stage_.blocks ? stage_.blocks->CurrentHexBlock.get() : nullptr;
            else
                return stage_.blocks ? stage_.blocks->CurrentBlock.get() : nullptr;
        }();
        if (!current || current->BlockObj != turned)
            return;
        upkeep_.DrawPieceStrips<Ops>(*current);
        game_.Chosen<Ops>() = nullptr;
        game_.LastBlockObj = nullptr;
        game_.CurrBlockObj = nullptr;
    });
}

engine::Routine PieceTurn::EndLookAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    stage_.pieceLookPlaying = false;
}

template void PieceTurn::TurnPiece<HexOps>(HexBlock*);
template void PieceTurn::TurnPiece<RectOps>(Block*);
