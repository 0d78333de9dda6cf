#include "play/board_ops.h"

#include "play/normal_game_controller.h"

HexagonGridType* HexOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    CustomKey key = NormalGameController::ReturnSpecificDirectionCustomPosition(direction, cell.CustomKey);
    if (!GridCreater::ChooseToShow(key.x, key.y))
        return nullptr;
    HexagonGridType* next = grids.HexCellAt(key.x, key.y);
    return next && next->CustomKey == key ? next : nullptr;
}

bool HexOps::ChosenBefore(const Cell& a, const Cell& b) {
    if (a.VirtualPos.y != b.VirtualPos.y)
        return a.VirtualPos.y < b.VirtualPos.y;
    return a.VirtualPos.x < b.VirtualPos.x;
}

bool HexOps::FinalBefore(const Cell& a, const Cell& b) {
    if (a.VirtualPos.y != b.VirtualPos.y)
        return a.VirtualPos.y > b.VirtualPos.y;
    return a.VirtualPos.x < b.VirtualPos.x;
}

GridType* RectOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    int id = NormalGameController::ReturnSpecificDirectionId(direction, cell.GridID);
    return id < 0 ? nullptr : &grids.GridList[static_cast<size_t>(id)];
}

bool RectOps::ChosenBefore(const Cell& a, const Cell& b) {
    int rowA = GridType::GetColumnNum(a.GridID), rowB = GridType::GetColumnNum(b.GridID);
    if (rowA != rowB)
        return rowA > rowB;
    return GridType::GetRowNum(a.GridID) > GridType::GetRowNum(b.GridID);
}

bool RectOps::FinalBefore(const Cell& a, const Cell& b) {
    int rowA = GridType::GetColumnNum(a.GridID), rowB = GridType::GetColumnNum(b.GridID);
    if (rowA != rowB)
        return rowA < rowB;
    return GridType::GetRowNum(a.GridID) < GridType::GetRowNum(b.GridID);
}
