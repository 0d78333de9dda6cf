// What the two boards' playback differs in, so that one template plays a move on either board.
#pragma once

#include <array>
#include <vector>

#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "rules/board_geometry.h"

// Hexagon cells: six neighbours in the order LeftDown, LeftUp, Up, RightUp, RightDown, Down.
struct HexOps {
    using Cell = HexagonGridType;
    static constexpr int kDirections = 6;
    static constexpr bool kHexagon = true;
    // How long point coins wait after chain coins, so the two flights do not overlap.
    static constexpr float kCoinsGap = 0.175f;
    // Frames between the start of a merge's flights and its first ring leaving.
    static constexpr int kRingIdleFrames = 2;
    static constexpr const char* kBombSprite = CellSprites::HexNuclear;
    static constexpr const char* kTileSprite = CellSprites::HexNormal;
    static constexpr const char* kShadowSprite = CellSprites::HexShadow;
    static constexpr const char* kNineShadowSprite = CellSprites::HexNineShadow;
    static constexpr rules::Board kBoard = rules::Board::Hexagon;
    static Cell* Neighbour(NormalGridCreater& grids, const Cell& cell, int direction);
    static std::vector<Cell>& Cells(NormalGridCreater& grids) { return grids.HexagonGridList; }
    // A line's drag ceiling: the height of its first free cell, or below a full line's lowest.
    static float CeilingY(const Cell& cell) { return cell.SubTransform->position().y; }
    static float FullLineDrop() { return GlobalValue::HexNormalSize * -2.35f; }
    // Where the held piece would land, and how long its cells fly there.
    static constexpr float kLandingTime = 0.25f;
    static auto Landing(NormalGridCreater& grids, const HexBlock& piece) {
        return grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    }
};

// Square cells: four neighbours in the order left, up, right, down.
struct RectOps {
    using Cell = GridType;
    static constexpr int kDirections = 4;
    static constexpr bool kHexagon = false;
    // The square board's point coins follow its chain coins sooner.
    static constexpr float kCoinsGap = 0.1f;
    static constexpr int kRingIdleFrames = 1;
    static constexpr const char* kBombSprite = CellSprites::RectNuclear;
    static constexpr const char* kTileSprite = CellSprites::RectNormal;
    static constexpr const char* kShadowSprite = CellSprites::RectShadow;
    static constexpr const char* kNineShadowSprite = CellSprites::RectNineShadow;
    static constexpr rules::Board kBoard = rules::Board::Square;
    static Cell* Neighbour(NormalGridCreater& grids, const Cell& cell, int direction);
    static std::vector<Cell>& Cells(NormalGridCreater& grids) { return grids.GridList; }
    static float CeilingY(const Cell& cell) { return cell._Grid->position().y; }
    static float FullLineDrop() { return GlobalValue::rectNormalSize * -2.65f; }
    static constexpr float kLandingTime = 0.2f;
    static auto Landing(NormalGridCreater& grids, const Block& piece) {
        return grids.GetRelativeGridKVPList(piece, grids.LinePosX);
    }
};

template <size_t N>
void HideStrips(std::array<engine::SpriteRenderer*, N>& strips) {
    for (auto* s : strips)
        if (s)
            s->visible = false;
}
