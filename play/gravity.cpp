// Gravity as the scene shows it: cells hang from the top, so a number the rules slid up travels as a
// copy from its old cell to the free one above, which shows it on arrival.
#include "board/cell_look.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

constexpr float kSlideTime = 0.175f;

}  // namespace

template <class Ops>
void NormalGameController::HideStripsAround(typename Ops::Cell& cell) {
    HideStrips(cell.BoundaryRenderers);
    for (int d = 0; d < Ops::kDirections; ++d)
        if (typename Ops::Cell* next = Ops::Neighbour(*grids_, cell, d))
            HideStrips(next->BoundaryRenderers);
}

template <class Ops>
void NormalGameController::Slide(const rules::Slid& slide) {
    auto& cells = Ops::Cells(*grids_);
    typename Ops::Cell* target = &cells[static_cast<size_t>(slide.to)];
    typename Ops::Cell* source = &cells[static_cast<size_t>(slide.from)];
    int n = slide.number;
    target->GridStatus = 1;
    target->Number = n;
    HideStripsAround<Ops>(*source);
    source->GridStatus = 0;
    source->Number = -1;
    ShowCellLook(*source);
    if constexpr (Ops::kHexagon) {
        HideStrips(source->BoundaryRenderers);
        HideStrips(target->BoundaryRenderers);
    }
    const engine::Prefab& prefab = Ops::kHexagon ? HexFlyTemplate : RectFlyTemplate;
    engine::Node& copy = engine::Instantiate(prefab, *source->SubTransform);
    ShowFlyingCopy(copy, n, Ops::kHexagon, true);
    engine()->tweens.Move(copy, target->SubTransform->position(), kSlideTime)->OnComplete([target, &copy, n] {
        if (target->Number == n)
            ShowCellLook(*target);
        copy.Destroy();
    });
}

template void NormalGameController::Slide<HexOps>(const rules::Slid&);
template void NormalGameController::Slide<RectOps>(const rules::Slid&);
template void NormalGameController::HideStripsAround<HexOps>(HexagonGridType&);
template void NormalGameController::HideStripsAround<RectOps>(GridType&);
