// The neighbours of a cell on each board.
#include "play/board_ops.h"

#include "play/normal_game_controller.h"

HexagonGridType* HexOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    CustomKey key = NormalGameController::ReturnSpecificDirectionCustomPosition(direction, cell.CustomKey);
    if (!GridCreater::ChooseToShow(key.x, key.y))
        return nullptr;
    HexagonGridType* next = grids.HexCellAt(key.x, key.y);
    return next && next->CustomKey == key ? next : nullptr;
}

GridType* RectOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    int id = NormalGameController::ReturnSpecificDirectionId(direction, cell.GridID);
    return id < 0 ? nullptr : &grids.GridList[static_cast<size_t>(id)];
}
