// A decided move played on the board: the piece cells' landing flight or the hammer's strike, then each
// merge pass the rules resolved (coins, gravity slides, the score, the rings flying in, the growth, a
// bomb's band), one pass's animation starting the next; the pass without a merge ends the move.
#pragma once

#include <cstdint>
#include <vector>

#include "board/grid_type.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/prefab.h"
#include "play/board_upkeep.h"
#include "play/move_plan.h"
#include "play/play_stage.h"

class NormalGameController;

class MovePlayback {
  public:
    MovePlayback(NormalGameController& game, PlayStage& stage, BoardUpkeep& upkeep);

    // The merges of this move so far, whether a tool started the move, and whether the pass playing now
    // slid cells up (its strips and its flights wait for the slides).
    int ContinuousTimes = 0;
    bool useTool = false;
    bool NeedToMoveGrid = false;
    bool NeedToMoveRectGrid = false;

    // The piece cells fly in `time` to the cells the rules landed them on, each cell taking its number
    // at once and staying free until the flight ends; then the passes play.
    template <class Ops>
    void Land(engine::Node& pieceObj, MovePlan plan, float time);
    // The hammer: `delay` after the strike the cell empties and the passes play.
    template <class Ops>
    void Strike(MovePlan plan, typename Ops::Cell& cell, float delay);
    // The rules resolve the board as it stands (the first pass looks at the candidates, every cell for
    // none or after a tool) and the passes play.
    void AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates);
    void AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates);

  private:
    void PlayPasses(uint64_t candidates);
    // Plays the next pass of the move; the last one ends the move.
    void PlayNextPass();
    template <class Cell>
    engine::Routine UpdateGridStatusForEnd(std::vector<Cell*> cells, float time);
    template <class Ops>
    void PlayPass(const PassPlan& pass);
    template <class Ops>
    engine::Routine FlyRingsAndGrow(PassPlan pass);
    template <class Ops>
    engine::Routine ClearBand(PassPlan pass);
    template <class Ops>
    void Slide(const rules::Slid& slide);
    template <class Ops>
    void EndMove();

    NormalGameController& game_;
    PlayStage& stage_;
    BoardUpkeep& upkeep_;
    // The cell the last merge grew, and whether the ring flying now has its first arrival.
    HexagonGridType* currChangedGrid = nullptr;
    GridType* currChangedRectGrid = nullptr;
    bool CompleteMixAnim = false;
    MovePlan plan_;
    size_t nextPass_ = 0;
};
