#include "play/normal_game_controller.h"

#include "board/global_value.h"
#include "board/normal_grid_creater.h"

namespace {

constexpr int kRectRowOffset[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // left, up, right, down

engine::Color StripColor(int number, const engine::SpriteRenderer* tile) {
    if (number == 9)
        return GlobalValue::NineBoundaryColor;
    return tile ? tile->color : engine::Color{};
}

void SetStrip(engine::SpriteRenderer* strip, bool shown, engine::Color color) {
    if (!strip)
        return;
    strip->visible = shown;
    if (shown)
        strip->color = color;
}

}  // namespace

void NormalGameController::Awake() {
    mInstance = this;
}

void NormalGameController::Start() {
    gridCreater_ = NormalGridCreater::instance();
}

void NormalGameController::OnDestroy() {
    if (mInstance == this)
        mInstance = nullptr;
}

void NormalGameController::UpdateLimitationPosys() {
    NormalGridCreater& grids = *NormalGridCreater::instance();
    for (int x = -3; x <= 3; ++x) {
        HexagonGridType* lowest = nullptr;
        bool found = false;
        for (int y = 9; y >= -9 && !found; --y) {
            HexagonGridType* cell = grids.HexCellAt(x, y);
            if (!cell)
                continue;
            lowest = cell;
            if (cell->GridStatus == 0) {
                currLimitationPosYs[static_cast<size_t>(x + 3)] = cell->SubTransform->position().y;
                found = true;
            }
        }
        if (!found && lowest)
            currLimitationPosYs[static_cast<size_t>(x + 3)] =
                lowest->SubTransform->position().y + GlobalValue::HexNormalSize * -2.35f;
    }
}

void NormalGameController::UpdateRectLimitationPosys() {
    NormalGridCreater& grids = *NormalGridCreater::instance();
    for (int line = 0; line < 7; ++line) {
        bool found = false;
        for (int row = 0; row < 9 && !found; ++row) {
            GridType& cell = grids.GridList[static_cast<size_t>(GridType::GetID(line, row))];
            if (cell.GridStatus == 0) {
                currLimitationPosYs[static_cast<size_t>(line)] = cell._Grid->position().y;
                found = true;
            }
        }
        if (!found) {
            GridType& bottom = grids.GridList[static_cast<size_t>(GridType::GetID(line, 8))];
            currLimitationPosYs[static_cast<size_t>(line)] =
                bottom._Grid->position().y + GlobalValue::rectNormalSize * -2.65f;
        }
    }
}

void NormalGameController::UpdateGridBoundarys() {
    NormalGridCreater& grids = *NormalGridCreater::instance();
    // Neighbour of (x, y) in each BoundaryDirection.
    static constexpr int kOffset[6][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}};
    for (auto& cell : grids.HexagonGridList) {
        for (size_t d = 0; d < 6; ++d) {
            engine::SpriteRenderer* strip = cell.BoundaryRenderers[d];
            if (cell.GridStatus == 0) {
                SetStrip(strip, false, {});
                continue;
            }
            HexagonGridType* next =
                grids.HexCellAt(cell.CustomKey.x + kOffset[d][0], cell.CustomKey.y + kOffset[d][1]);
            if (!next)
                continue;
            bool same = next->GridStatus == 1 && next->Number == cell.Number;
            SetStrip(strip, same, StripColor(cell.Number, cell.GridSpriteRenderer));
        }
    }
}

void NormalGameController::UpdateRectGridBoundarys() {
    NormalGridCreater& grids = *NormalGridCreater::instance();
    for (auto& cell : grids.GridList) {
        int line = GridType::GetRowNum(cell.GridID);
        int row = GridType::GetColumnNum(cell.GridID);
        for (size_t d = 0; d < 4; ++d) {
            engine::SpriteRenderer* strip = cell.BoundaryRenderers[d];
            if (cell.GridStatus == 0) {
                SetStrip(strip, false, {});
                continue;
            }
            int nl = line + kRectRowOffset[d][0], nr = row + kRectRowOffset[d][1];
            if (nl < 0 || nl > 6 || nr < 0 || nr > 8)
                continue;
            const GridType& next = grids.GridList[static_cast<size_t>(GridType::GetID(nl, nr))];
            bool same = next.GridStatus == 1 && next.Number == cell.Number;
            SetStrip(strip, same, StripColor(cell.Number, cell.GridSpriteRenderer));
        }
    }
}
