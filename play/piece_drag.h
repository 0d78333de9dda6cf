// The touch on the board: the per-frame input routine of each board, choosing the waiting piece, dragging
// it under the line ceilings and between the walls with its landing preview, a tap that turns it, the
// release that drops it, and the flight back to the slot of a piece let go.
#pragma once

#include <optional>
#include <vector>

#include "board/grid_kvp.h"
#include "engine/core/math.h"
#include "play/board_upkeep.h"
#include "play/play_stage.h"

class NormalGameController;

class PieceDrag {
  public:
    PieceDrag(NormalGameController& game, PlayStage& stage, const BoardUpkeep& upkeep);

    // One frame of touch input on each board (run only while input is free).
    void HexRotateGameControl();
    void RectRotateGameControl();
    // While the piece is dragged: it rides higher once over the board, and the cells it would take show.
    void TouchingControlForHex(engine::Vec2 target);
    void TouchingControl(engine::Vec2 target);
    // The piece let go flies back to the slot; its end gives the touches and the buttons back.
    void ReturnAnimation();

  private:
    // A touch begins: over the slot it takes the waiting piece and stops its flight back.
    void BeginTouchControlForHex(engine::Vec2 finger);
    void BeginTouchControl(engine::Vec2 finger);
    bool NeedToOffSetBlockObj(const engine::Node& blockObj) const;
    // The landing preview: each cell the piece would take shows its number's shadow, without the number.
    void UpdateGridStatusForMoving(const std::vector<HexGridKVP>& list);
    void UpdateRectGridStatusForMoving(const std::vector<GridKVP>& list);
    void ResetHexGrids(std::vector<HexagonGridType>& cells);
    template <class Ops>
    void RotateGameControl();
    template <class Ops>
    void TakePiece(engine::Vec2 finger);
    template <class Ops>
    void DragPiece();
    template <class Ops, class Pair>
    void ShowLanding(const std::vector<Pair>& list);
    // The held piece follows the finger under the ceilings and between the walls.
    template <class Ops>
    void HoldPieceAt(engine::Vec2 target);
    engine::Vec2 FingerWorld() const;

    // Where the finger went down, the line under each piece cell of the held piece (none while a cell
    // is over no line), and the last position the drag limit gave.
    engine::Vec2 beginPos;
    std::optional<std::vector<GridLinePosition>> GridLinePositionList;
    float currLimitedPosx = 10;
    float currLimitedPosy = 10;
    NormalGameController& game_;
    PlayStage& stage_;
    const BoardUpkeep& upkeep_;
};
