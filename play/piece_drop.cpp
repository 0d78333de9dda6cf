/*
 * Ends a drag by asking for a landing and either playing the move or sending the piece back. The
 * landing is queried anew at the release, turned into one line per piece cell and passed to the
 * controller's Decide, whose plan goes to the playback. Input is held from the start of the drop
 * until the move is accepted or the flight back ends.
 */
#include "play/piece_drop.h"

#include "ads/native_activity.h"
#include "board/block_creater.h"
#include "board/normal_grid_creater.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

template <class Ops, class Pair>
bool PieceDrop::LandPiece(engine::Node& pieceObj, const std::vector<Pair>& pairs, float time) {
    rules::DropInLines drop;
    for (const Pair& pair : pairs) {
        if (pair.Order >= 0 && static_cast<size_t>(pair.Order) < drop.lines.size())
            drop.lines[static_cast<size_t>(pair.Order)] =
                static_cast<int8_t>(Ops::LineOf(*Ops::LandingCell(pair)));
    }
    MovePlan plan = game_.Decide(drop);
    if (plan.busy || plan.refused || plan.landed.empty())
        return false;
    game_.Playback().Land<Ops>(pieceObj, std::move(plan), time);
    return true;
}

void PieceDrop::StartDrop() {
    stage_.pieceLookPlaying = true;
    if (game_.CurrBlockObj) {
        stage_.engine().tweens.Kill(game_.CurrBlockObj);
        game_.CurrBlockObj = nullptr;
    }
}

void PieceDrop::BounceBack(engine::Node* pieceObj) {
    OstraLib::NativeActivity::Instance()->Call("StartShock", std::vector<int64_t>{1, 20}, int32_t{-1});
    game_.LastBlockObj = pieceObj;
    game_.Drag().ReturnAnimation();
}

template <class Ops>
void PieceDrop::DropHeldPiece() {
    auto*& chosen = game_.Chosen<Ops>();
    // A copy of the pointer, since the failure path clears the choice and still needs the piece
    // for its flight.
    auto* piece = chosen;
    if (!piece)
        return;
    StartDrop();
    GameController::ResetGrid(Ops::Cells(*stage_.grids));
    auto list = Ops::Landing(*stage_.grids, *piece);
    if (!list || !LandPiece<Ops>(*piece->BlockObj, *list, Ops::kLandingTime)) {
        chosen = nullptr;
        BounceBack(piece->BlockObj);
        return;
    }
    // The move plays now; its end alone lets the next one in.
    stage_.pieceLookPlaying = false;
    game_.SetGameButtonsInteractable(false);
    stage_.screen().Play(GameSound::Put);
    UpdateHandleStep();
}

void PieceDrop::EndTouchControlForHex(engine::Vec2 /*finger*/) {
    DropHeldPiece<HexOps>();
}

void PieceDrop::EndTouchControl() {
    DropHeldPiece<RectOps>();
}

void PieceDrop::UpdateHandleStep() {
    if (!game_.IsTutorial)
        return;
    PlayScreen& screen = stage_.screen();
    int step = screen.TutorialStep();
    // Drops and taps share this counter: 0 to 1 allows only the turn, 1 to 2 frees dragging, and a
    // call at 2 ends the tutorial and stores 1.
    game_.OnlyRotate = false;
    if (step > 1) {
        game_.IsTutorial = false;
        stage_.engine().store().SetInt("IsTutorial", 1);
        screen.EndTutorialHints();
        game_.SetGameButtonsInteractable(true);
        return;
    }
    screen.SetTutorialStep(step + 1);
    if (step + 1 == 1)
        game_.OnlyRotate = true;
}
