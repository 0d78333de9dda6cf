// Turning the waiting piece: a sixth of a turn on the hexagon board, a quarter on the square board. The
// rules turn the kept piece and the model at once; the looks follow in 0.15 s with every number kept
// upright, and touches wait a little longer.
#pragma once

#include "engine/routine/routine_runner.h"
#include "play/board_upkeep.h"
#include "play/play_stage.h"

class NormalGameController;

class PieceTurn {
  public:
    PieceTurn(NormalGameController& game, PlayStage& stage, BoardUpkeep& upkeep)
        : game_(game), stage_(stage), upkeep_(upkeep) {}

    template <class Ops>
    void TurnPiece(typename Ops::Piece* piece);

  private:
    // The look of a turn has played: touches take the piece again.
    engine::Routine EndLookAfter(float seconds);

    NormalGameController& game_;
    PlayStage& stage_;
    BoardUpkeep& upkeep_;
};
