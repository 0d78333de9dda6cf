// The waiting piece of each board: its cells, their numbers and the parts of its scene object.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "board/custom_position.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// A shape matrix m[row][column] of 0 and 1.
using ShapeMatrix = std::vector<std::vector<int>>;

// Piece cell object: its own sprite is the tile, child 0 the number label, the boundary strips under
// child 1 (square) or child 2 (hexagon).
using BlockNumberMap = std::map<const engine::Node*, int>;

class Block {
  public:
    Block(ShapeMatrix matrix, int structIndex, std::shared_ptr<const std::vector<ShapeMatrix>> structList,
          engine::Node* blockObj, int blockTypeIndex, BlockNumberMap numbers);

    // Half the piece's height plus 0.85, in world units: the lift while dragging.
    static engine::Vec2 GetOffSetPos(const ShapeMatrix& matrix);

    std::vector<int> Numbers;
    std::map<std::pair<int, int>, int> SubBlockPositionDic;  // (column, row) -> number
    std::vector<ArrayIndex> SubBlockPosition;
    BlockNumberMap BlockNumberDic;
    std::vector<std::array<engine::SpriteRenderer*, 4>> BoundaryRenderersList;
    std::vector<engine::SpriteRenderer*> GridSpriteRenderers;
    int CurrentStructIndex = 0;
    int BlockTypeIndex = 1;
    ShapeMatrix CurrentBlockStruct;
    std::shared_ptr<const std::vector<ShapeMatrix>> BlockStructList;
    engine::Vec2 OriginalPosition;
    engine::Vec2 OffSetPos;
    engine::Node* BlockObj = nullptr;
};

class HexBlock {
  public:
    HexBlock(engine::Node* blockObj, std::shared_ptr<std::vector<CustomPosition>> positions,
             BlockNumberMap numbers, int blockTypeIndex);

    static engine::Vec2 GetOffSetPos(const engine::Node* blockObj);

    engine::Vec2 OriginalPosition;
    engine::Vec2 OffSetPos;
    std::shared_ptr<std::vector<CustomPosition>> CustomPositions;  // in child order, shared with the caller
    int BlockTypeIndex = 1;
    BlockNumberMap BlockNumberDic;
    std::vector<std::array<engine::SpriteRenderer*, 6>> BoundaryRenderersList;
    std::vector<engine::SpriteRenderer*> GridSpriteRenderers;
    engine::Node* BlockObj = nullptr;
};
