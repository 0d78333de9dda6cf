// What the two boards' playback and piece handling differ in, so that one template does each step on
// either board.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "board/block.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "rules/board_geometry.h"

// Neighbour key of (x, y) on the hexagon board in direction 0..5, or (-11, -11).
CustomKey ReturnSpecificDirectionCustomPosition(int direction, CustomKey key);
// Neighbour id on the square board in direction 0..3 (left, up, right, down), or -1.
int ReturnSpecificDirectionId(int direction, int id);

// Hexagon cells: six neighbours in the order LeftDown, LeftUp, Up, RightUp, RightDown, Down.
struct HexOps {
    using Cell = HexagonGridType;
    using Piece = HexBlock;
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
    // The cell of a landing pair, and the rules' line of a cell.
    static Cell* LandingCell(const HexGridKVP& pair) { return pair.HexGrid; }
    static int LineOf(const Cell& cell) { return cell.CustomKey.x + 3; }
    // The ceiling entry of a line the landing query names (lines -3..3).
    static constexpr int kCeilingOffset = 3;
    // A tap turns the piece a sixth of a turn clockwise: the model at once, the looks over 0.15 s.
    static constexpr float kTurnDegrees = -60;
    static void TurnModel(HexBlock& piece);
    // The piece's cells on their lattice, each cell's number, and the lattice step to the neighbour in
    // each strip direction.
    static size_t PieceCells(const HexBlock& piece) { return piece.CustomPositions->size(); }
    static std::pair<int, int> PieceCellAt(const HexBlock& piece, size_t i) {
        const CustomPosition& at = (*piece.CustomPositions)[i];
        return {at.x, at.y};
    }
    static int PieceNumber(const HexBlock& piece, size_t i);
    static constexpr int kPieceSteps[kDirections][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {1, -1}, {0, -1}};
};

// Square cells: four neighbours in the order left, up, right, down.
struct RectOps {
    using Cell = GridType;
    using Piece = Block;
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
    static Cell* LandingCell(const GridKVP& pair) { return pair.Grid; }
    static int LineOf(const Cell& cell) { return GridType::GetRowNum(cell.GridID); }
    static constexpr int kCeilingOffset = 0;
    // A quarter turn clockwise.
    static constexpr float kTurnDegrees = -90;
    static void TurnModel(Block& piece);
    static size_t PieceCells(const Block& piece) { return piece.SubBlockPosition.size(); }
    static std::pair<int, int> PieceCellAt(const Block& piece, size_t i) {
        return {piece.SubBlockPosition[i].x, piece.SubBlockPosition[i].y};
    }
    static int PieceNumber(const Block& piece, size_t i) { return piece.Numbers[i]; }
    // Left, up, right, down in (column, row).
    static constexpr int kPieceSteps[kDirections][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
};

template <size_t N>
void HideStrips(std::array<engine::SpriteRenderer*, N>& strips) {
    for (auto* s : strips)
        if (s)
            s->visible = false;
}
