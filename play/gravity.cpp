// Gravity: cells hang from the top, so after merges and bombs the occupied cells of each line slide up
// into the free cells above them, keeping their order.
#include "board/cell_look.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

// A numbered copy slides from the source's tile to the target's; the target shows the number on arrival.
template <class Cell>
void Slide(engine::Engine& eng, const engine::Prefab& prefab, Cell* target, Cell* source, float time,
           bool hexagon) {
    int n = target->Number;
    engine::Node& copy = engine::Instantiate(prefab, *source->SubTransform);
    ShowFlyingCopy(copy, n, hexagon, true);
    eng.tweens.Move(copy, target->SubTransform->position(), time)->OnComplete([target, &copy, n] {
        if (target->Number == n)
            ShowCellLook(*target);
        copy.Destroy();
    });
}

}  // namespace

HexagonGridType* NormalGameController::GetFromGrid(CustomKey freeCell) {
    for (int y = freeCell.y - 1; y >= -9; --y)
        if (HexagonGridType* cell = grids_->HexCellAt(freeCell.x, y); cell && cell->GridStatus == 1)
            return cell;
    return nullptr;
}

GridType* NormalGameController::GetFromGrid(int freeId) {
    int line = GridType::GetRowNum(freeId);
    for (int row = GridType::GetColumnNum(freeId) + 1; row <= 8; ++row) {
        GridType& cell = grids_->GridList[static_cast<size_t>(GridType::GetID(line, row))];
        if (cell.GridStatus == 1)
            return &cell;
    }
    return nullptr;
}

void NormalGameController::UpdateGridPosition(float time) {
    engine::Log("-------.start to Update  Grid Position");
    for (int x = -3; x <= 3; ++x)
        for (int y = 9; y >= -9; --y) {
            HexagonGridType* target = grids_->HexCellAt(x, y);
            if (!target || target->GridStatus != 0)
                continue;
            HexagonGridType* source = GetFromGrid(target->CustomKey);
            if (!source)
                break;
            NeedToMoveGrid = true;
            target->GridStatus = 1;
            target->Number = source->Number;
            ResetBoundarysForUpdateGridPosition(*source);
            ResetGridStatus(*source);
            MixMoveForUpdateGridPosition(target, source, time);
        }
}

void NormalGameController::UpdateRectGridPosition(float time) {
    for (int line = 0; line < 7; ++line)
        for (int row = 0; row <= 8; ++row) {
            GridType& target = grids_->GridList[static_cast<size_t>(GridType::GetID(line, row))];
            if (target.GridStatus != 0)
                continue;
            GridType* source = GetFromGrid(target.GridID);
            if (!source)
                break;
            NeedToMoveRectGrid = true;
            target.GridStatus = 1;
            target.Number = source->Number;
            ResetBoundarysForUpdateRectGridPosition(*source);
            ResetRectGridStatus(*source);
            MixMoveForUpdateRectGridPosition(&target, source, time);
        }
}

void NormalGameController::MixMoveForUpdateGridPosition(HexagonGridType* target, HexagonGridType* source,
                                                        float time) {
    HideStrips(source->BoundaryRenderers);
    HideStrips(target->BoundaryRenderers);
    Slide(*engine(), HexFlyTemplate, target, source, time, true);
}

void NormalGameController::MixMoveForUpdateRectGridPosition(GridType* target, GridType* source, float time) {
    Slide(*engine(), RectFlyTemplate, target, source, time, false);
}

void NormalGameController::ResetBoundarysForUpdateGridPosition(HexagonGridType& cell) {
    HideStrips(cell.BoundaryRenderers);
    for (int d = 0; d < HexOps::kDirections; ++d)
        if (HexagonGridType* next = HexOps::Neighbour(*grids_, cell, d))
            HideStrips(next->BoundaryRenderers);
}

void NormalGameController::ResetBoundarysForUpdateRectGridPosition(GridType& cell) {
    HideStrips(cell.BoundaryRenderers);
    for (int d = 0; d < RectOps::kDirections; ++d)
        if (GridType* next = RectOps::Neighbour(*grids_, cell, d))
            HideStrips(next->BoundaryRenderers);
}

void NormalGameController::ResetGridsBoundarys() {
    for (auto& cell : grids_->HexagonGridList)
        if (cell.GridStatus == 0)
            HideStrips(cell.BoundaryRenderers);
}

void NormalGameController::ResetRectGridsBoundarys() {
    for (auto& cell : grids_->GridList)
        if (cell.GridStatus == 0)
            HideStrips(cell.BoundaryRenderers);
}
