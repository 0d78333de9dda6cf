/*
 * Turns the positions of a piece's cells, or of a finger, into board cells. A landing query turns
 * away a piece below EffectiveY, wipes the last preview from the empty cells, sorts the piece
 * cells by height and walks them from the top, matching each one's x to a line and reserving a
 * free cell there through TempGridStatus. That reservation makes two piece cells over one line
 * take two different cells, so the wipe must come before the walk. The finger and line queries
 * change no cell.
 */
#include "board/grid_creater.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/hex_color.h"

namespace {

// The first line whose band [x - half, x + half) holds the point, or -1. Neighbouring hexagon bands meet
// exactly in real numbers; a band's lower end is taken no higher than the previous band's upper end so
// rounding never leaves a sliver between two lines that belongs to neither.
int LineUnder(float x, const std::array<float, 7>& linePosX, float half) {
    // The positions must ascend. Where bands overlap, the lower line wins because the search stops
    // at its first hit: square lines stand 1.1925 apart (2.65 * 0.45), so a half-width of 0.6
    // makes neighbours share 0.0075.
    for (size_t i = 0; i < 7; ++i) {
        float low = linePosX[i] - half;
        if (i > 0)
            low = std::min(low, linePosX[i - 1] + half);
        if (low <= x && x < linePosX[i] + half)
            return static_cast<int>(i);
    }
    return -1;
}

template <class Cell>
Cell* CellNear(std::vector<Cell>& cells, engine::Vec2 p) {
    // Both boards use the same square reach around a cell's Position, edges included, and the
    // first hit in id order wins. The pointer leads into the list, so it lasts only until the
    // board is rebuilt.
    for (auto& c : cells)
        if (std::abs(c.Position.x - p.x) <= GridCreater::kHexHalfWidth &&
            std::abs(c.Position.y - p.y) <= GridCreater::kHexHalfWidth)
            return &c;
    return nullptr;
}

int NumberOf(const BlockNumberMap& numbers, const engine::Node* cell) {
    // A piece cell without an entry counts as number 0.
    auto it = numbers.find(cell);
    return it == numbers.end() ? 0 : it->second;
}

}  // namespace

bool GridCreater::ChooseToShow(int x, int y) {
    // The outline leaves nine cells in each line: x = -3 runs over y -1..7, x = 0 over -2..6 and x
    // = 3 over -4..4.
    if (y >= -1 && y <= 4)
        return std::abs(x) <= 3;
    switch (y) {
        case 5:
            return x >= -3 && x <= 2;
        case 6:
            return x >= -3 && x <= 0;
        case 7:
            return x >= -3 && x <= -2;
        case -2:
            return x >= -1 && x <= 3;
        case -3:
            return x >= 1 && x <= 3;
        case -4:
            return x == 3;
        default:
            return false;
    }
}

HexagonGridType* GridCreater::HexCellAt(int x, int y) const {
    auto it = HexagonGridDic.find(CustomKey{x, y});
    return it == HexagonGridDic.end() ? nullptr : it->second;
}

std::optional<std::vector<HexGridKVP>> GridCreater::GetRelativeHexGridKVPList(
    const HexBlock& block, const std::array<float, 7>& linePosX) {
    const engine::Node& obj = *block.BlockObj;
    // Leaving here touches no cell, so reservations of an earlier call stand until a query gets
    // past this check.
    if (obj.position().y < EffectiveY)
        return std::nullopt;
    // Filled cells keep their look and need no reset, since the search for a landing cell skips
    // them by GridStatus.
    for (auto& cell : HexagonGridList) {
        if (cell.GridStatus != 0)
            continue;
        ShowCellLook(cell);
        cell.TempGridStatus = 0;
    }
    std::vector<int> order;
    ReOrderTrans(obj, order);
    std::vector<HexGridKVP> out;
    // The order is lowest first, so it is walked backwards. With two piece cells over one line,
    // the higher one picks first and gets the cell nearer the top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const engine::Node* child = obj.child(static_cast<size_t>(*it));
        int line = LineUnder(child->position().x, linePosX, kHexHalfWidth);
        if (line < 0)
            return std::nullopt;
        HexagonGridType* cell = GetChangedHexGrid(HexRowIndexArray[static_cast<size_t>(line)]);
        // One cell that cannot land rejects the whole piece. Cells reserved earlier in this walk
        // stay reserved until the next query wipes them.
        if (!cell)
            return std::nullopt;
        out.push_back({cell, NumberOf(block.BlockNumberDic, child), *it});
    }
    return out;
}

std::optional<std::vector<GridKVP>> GridCreater::GetRelativeGridKVPList(
    const Block& block, const std::array<float, 7>& linePosX) {
    const engine::Node& obj = *block.BlockObj;
    if (obj.position().y < EffectiveY)
        return std::nullopt;
    for (auto& cell : GridList) {
        if (cell.GridStatus != 0)
            continue;
        // The preview's sprite, tint and number all have to go, or a cell the piece has moved away
        // from would go on showing them.
        if (cell.GridSpriteRenderer) {
            cell.GridSpriteRenderer->sprite = CellSprites::RectNormal;
            cell.GridSpriteRenderer->color = {0, 0, 0, 0};
        }
        if (cell.NumberText)
            cell.NumberText->text.clear();
        cell.TempGridStatus = 0;
    }
    std::vector<int> order;
    ReOrderTrans(obj, order);
    std::vector<GridKVP> out;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const engine::Node* child = obj.child(static_cast<size_t>(*it));
        int line = LineUnder(child->position().x, linePosX, kRectHalfWidth);
        if (line < 0)
            return std::nullopt;
        // The square board searches by the line number itself, where the hexagon board first turns
        // it into x = line - 3.
        GridType* cell = GetChangedGrid(line);
        if (!cell)
            return std::nullopt;
        out.push_back({cell, NumberOf(block.BlockNumberDic, child), *it});
    }
    return out;
}

HexagonGridType* GridCreater::GetChangedHexGrid(int x) {
    if (x < -3 || x > 3)
        return nullptr;
    // Each line holds nine cells below its own top. For x = 1 the top is YLimitationArray[4] = 5,
    // so the search runs from y = 5 down to -3.
    int top = YLimitationArray[static_cast<size_t>(x + 3)];
    for (int y = top; y > top - 9; --y) {
        HexagonGridType* cell = HexCellAt(x, y);
        if (cell && cell->TempGridStatus == 0 && cell->GridStatus == 0) {
            cell->TempGridStatus = 1;
            return cell;
        }
    }
    return nullptr;
}

GridType* GridCreater::GetChangedGrid(int line) {
    if (line < 0 || line > 6)
        return nullptr;
    for (int column = 0; column < 9; ++column) {
        size_t id = static_cast<size_t>(GridType::GetID(line, column));
        if (id >= GridList.size())
            return nullptr;
        GridType& cell = GridList[id];
        if (cell.TempGridStatus == 0 && cell.GridStatus == 0) {
            cell.TempGridStatus = 1;
            return &cell;
        }
    }
    return nullptr;
}

HexagonGridType* GridCreater::GetHexGrid(engine::Vec2 world) {
    return CellNear(HexagonGridList, world);
}
GridType* GridCreater::GetGrid(engine::Vec2 world) {
    return CellNear(GridList, world);
}

std::optional<std::vector<GridLinePosition>> GridCreater::GetGridLinePositionList(
    const engine::Node& blockObj, const std::array<float, 7>& linePosX, float halfWidth) const {
    bool hexagon = GlobalValue::Gamemode == GameMode::Hexagon;
    std::vector<GridLinePosition> out;
    // Entries keep child order, and heights play no part. One piece cell beside the board voids
    // the whole answer.
    for (size_t k = 0; k < blockObj.childCount(); ++k) {
        int line = LineUnder(blockObj.child(k)->position().x, linePosX, halfWidth);
        if (line < 0)
            return std::nullopt;
        out.emplace_back(hexagon ? line - 3 : line, static_cast<int>(k));
    }
    return out;
}

// The children stay where they are and only their indices are sorted, because the callers need the
// child index to find each cell's number and to fill Order.
void GridCreater::ReOrderTrans(const engine::Node& blockObj, std::vector<int>& order) {
    int n = static_cast<int>(blockObj.childCount());
    order.resize(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<float> heights;
    heights.reserve(order.size());
    for (int i = 0; i < n; ++i)
        heights.push_back(blockObj.child(static_cast<size_t>(i))->position().y);
    QuickSort(heights, order, 0, n - 1);
}

// In-place quicksort of keys with their values, pivot = first element of the range.
void GridCreater::QuickSort(std::vector<float>& keys, std::vector<int>& values, int low, int high) {
    // This also ends the call for a piece with no cells, where high is -1.
    if (low >= high)
        return;
    auto at = [](auto& v, int i) -> auto& {
        return v[static_cast<size_t>(i)];
    };
    // Taking the pivot out leaves a hole at low, so the scan from the right must go first to fill
    // it. Keys {2, 3, 1}: 1 moves to the front, 3 to the back, and the pivot 2 drops into the
    // middle. Each value moves with its key.
    float pivotKey = at(keys, low);
    int pivotValue = at(values, low);
    int i = low, j = high;
    while (i < j) {
        while (i < j && at(keys, j) >= pivotKey)
            --j;
        at(keys, i) = at(keys, j);
        at(values, i) = at(values, j);
        while (i < j && at(keys, i) <= pivotKey)
            ++i;
        at(keys, j) = at(keys, i);
        at(values, j) = at(values, i);
    }
    at(keys, i) = pivotKey;
    at(values, i) = pivotValue;
    QuickSort(keys, values, low, i - 1);
    QuickSort(keys, values, i + 1, high);
}

engine::Color GridCreater::HexToColor(std::string_view text) {
    return ParseHexColor(text, false);
}
