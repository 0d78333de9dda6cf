/*
 * Ties a piece's scene object to its data: each constructor walks the children once and keeps
 * their sprites and boundary strips in lists that share the child index. The square piece also
 * walks its shape matrix to pair cells with numbers, which works only if the children were created
 * in that same order. Without a scene object both constructors stop early, leaving those lists
 * empty and the positions unset.
 */
#include "board/block.h"

#include <algorithm>
#include <cmath>

#include "board/global_value.h"

namespace {

// A null holder or a missing strip leaves null in its slot, so the other strips keep their index
// and users must check each pointer.
template <size_t N>
std::array<engine::SpriteRenderer*, N> StripsUnder(engine::Node* holder) {
    std::array<engine::SpriteRenderer*, N> out{};
    if (!holder)
        return out;
    for (size_t i = 0; i < N; ++i)
        if (engine::Node* strip = holder->child(i))
            out[i] = strip->Get<engine::SpriteRenderer>();
    return out;
}

}  // namespace

Block::Block(ShapeMatrix matrix, int structIndex, std::shared_ptr<const std::vector<ShapeMatrix>> structList,
             engine::Node* blockObj, int blockTypeIndex, BlockNumberMap numbers)
    : BlockNumberDic(std::move(numbers)),
      CurrentStructIndex(structIndex),
      BlockTypeIndex(blockTypeIndex),
      CurrentBlockStruct(std::move(matrix)),
      BlockStructList(std::move(structList)),
      BlockObj(blockObj) {
    if (!blockObj)
        return;
    OriginalPosition = blockObj->position().xy();
    // Reads the member because the parameter has already been moved from.
    OffSetPos = GetOffSetPos(CurrentBlockStruct);
    for (size_t k = 0; k < blockObj->childCount(); ++k) {
        engine::Node* cell = blockObj->child(k);
        BoundaryRenderersList.push_back(StripsUnder<4>(cell->child(1)));
        GridSpriteRenderers.push_back(cell->Get<engine::SpriteRenderer>());
    }
    // Cells in cell order: column by column from the left, rows ascending within a column.
    size_t rows = CurrentBlockStruct.size();
    // Row 0 sets the width, so no later row may be shorter.
    size_t cols = rows ? CurrentBlockStruct[0].size() : 0;
    size_t k = 0;
    // For {{1, 1}, {0, 1}} the cells come out as (0,0), (1,0), (1,1) and take children 0, 1 and 2;
    // zeros use up no child.
    for (size_t i = 0; i < cols; ++i)
        for (size_t j = 0; j < rows; ++j) {
            if (CurrentBlockStruct[j][i] != 1)
                continue;
            engine::Node* cell = blockObj->child(k++);
            // A cell that is missing or has no entry in the map counts as 0.
            int number = cell && BlockNumberDic.count(cell) ? BlockNumberDic.at(cell) : 0;
            ArrayIndex index{static_cast<int>(i), static_cast<int>(j)};
            SubBlockPosition.push_back(index);
            SubBlockPositionDic[{index.x, index.y}] = number;
            Numbers.push_back(number);
        }
}

engine::Vec2 Block::GetOffSetPos(const ShapeMatrix& matrix) {
    // Two rows give 2 * 0.5 * 2.65 = 2.65, scaled by the piece size, plus 0.85.
    return {0, static_cast<float>(matrix.size()) * 0.5f * 2.65f * GlobalValue::rectNormalSize + 0.85f};
}

HexBlock::HexBlock(engine::Node* blockObj, std::shared_ptr<std::vector<CustomPosition>> positions,
                   BlockNumberMap numbers, int blockTypeIndex)
    : CustomPositions(std::move(positions)),
      BlockTypeIndex(blockTypeIndex),
      BlockNumberDic(std::move(numbers)),
      BlockObj(blockObj) {
    if (!blockObj)
        return;
    OriginalPosition = blockObj->position().xy();
    OffSetPos = GetOffSetPos(blockObj);
    for (size_t k = 0; k < blockObj->childCount(); ++k) {
        engine::Node* cell = blockObj->child(k);
        BoundaryRenderersList.push_back(StripsUnder<6>(cell->child(2)));
        GridSpriteRenderers.push_back(cell->Get<engine::SpriteRenderer>());
    }
}

engine::Vec2 HexBlock::GetOffSetPos(const engine::Node* blockObj) {
    if (!blockObj || blockObj->childCount() == 0)
        return {0, 0};
    // Starting from a real cell rather than 0 keeps the extremes right when all cells lie on one
    // side of the origin.
    float high = blockObj->child(0)->localPosition().y, low = high;
    for (size_t k = 0; k < blockObj->childCount(); ++k) {
        high = std::max(high, blockObj->child(k)->localPosition().y);
        low = std::min(low, blockObj->child(k)->localPosition().y);
    }
    // The two magnitudes add up to the height between cell centres only when the cells straddle
    // the origin: 1.175 and -1.175 give 2.35, halved to 1.175 before scaling.
    return {0, (std::abs(high) + std::abs(low)) * 0.5f * GlobalValue::HexEnlargeSize + 1.5f};
}
