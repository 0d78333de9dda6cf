// Dropping the held piece: the rules land its cells in the lines the landing query names and the move
// plays, or the phone vibrates and the piece flies back to the slot; and the tutorial's step counter that
// drops and taps advance.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "play/play_stage.h"

class NormalGameController;

class PieceDrop {
  public:
    PieceDrop(NormalGameController& game, PlayStage& stage) : game_(game), stage_(stage) {}

    // The drag ends: the held piece is let go (the hexagon board's finger is not read).
    void EndTouchControlForHex(engine::Vec2 finger);
    void EndTouchControl();
    // The tutorial moves on a step; past its last step it ends and the game screen's buttons unlock.
    void UpdateHandleStep();

  private:
    // The held piece is let go: it lands where the rules put it, or flies back.
    template <class Ops>
    void DropHeldPiece();
    // Asks the rules for the drop the landing query found (each piece cell into its line) and plays it;
    // false when they refuse it.
    template <class Ops, class Pair>
    bool LandPiece(engine::Node& pieceObj, const std::vector<Pair>& pairs, float time);
    // A drop begins: input waits and the held piece stops following the finger.
    void StartDrop();
    // A drop that finds no landing: the phone vibrates and the piece flies back to the slot.
    void BounceBack(engine::Node* pieceObj);

    NormalGameController& game_;
    PlayStage& stage_;
};
