// Cell records of both boards: the cell's state, its number and the parts of its scene object.
#pragma once

#include <array>

#include "board/custom_position.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// A square-board cell. Child 0 of its object is the tile, child 1 the number label, child 2 holds the four
// boundary strips (left, up, right, down), child 3 the close sign.
class GridType {
  public:
    static constexpr int Divisor = 9;

    GridType(engine::Node* grid, int gridid, int gridStatus, int number);

    int GridStatus = 0;
    engine::Node* _Grid = nullptr;
    engine::Node* SubTransform = nullptr;
    int TempGridStatus = 0;
    std::array<engine::SpriteRenderer*, 4> BoundaryRenderers{};
    engine::Node* CloseTransform = nullptr;
    engine::SpriteRenderer* GridSpriteRenderer = nullptr;
    int Number = -1;
    engine::TextMesh* NumberText = nullptr;
    int GridID = 0;
    engine::Vec2 Position;

    static int GetID(int rownum, int columnnum) { return columnnum + rownum * Divisor; }
    static int GetRowNum(int id) { return id / Divisor; }
    static int GetColumnNum(int id) { return id % Divisor; }
};

// A hexagon-board cell. Child 0 is the tile, child 1 the label, child 3 holds the six boundary strips in
// BoundaryDirection order, child 4 the close sign; child 2 is decoration only.
class HexagonGridType {
  public:
    HexagonGridType(engine::Vec2 virtualPos, engine::Node* grid, int gridid, int number, int gridStatus,
                    ::CustomPosition customPosition);

    ::CustomKey CustomKey;
    engine::Vec2 VirtualPos;  // (line x, height in half-cell steps)
    int GridStatus = 0;
    engine::Node* _Grid = nullptr;
    int TempGridStatus = 0;
    std::array<engine::SpriteRenderer*, 6> BoundaryRenderers{};
    engine::Node* SubTransform = nullptr;
    engine::Node* CloseTransform = nullptr;
    engine::SpriteRenderer* GridSpriteRenderer = nullptr;
    int Number = -1;
    engine::TextMesh* NumberText = nullptr;
    int GridID = 0;
    engine::Vec2 Position;  // world position of the tile
    ::CustomPosition CustomPosition;
};
