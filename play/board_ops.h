// The board-shape-specific pieces of the merge rules, so that one template serves both boards.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "board/normal_grid_creater.h"

// Hexagon cells: six neighbours in the order LeftDown, LeftUp, Up, RightUp, RightDown, Down.
struct HexOps {
    using Cell = HexagonGridType;
    static constexpr int kDirections = 6;
    static Cell* Neighbour(NormalGridCreater& grids, const Cell& cell, int direction);
    // Which group merges first: the lowest cell, ties to the leftmost.
    static bool ChosenBefore(const Cell& a, const Cell& b);
    // Where a group merges: the highest cell, ties to the leftmost.
    static bool FinalBefore(const Cell& a, const Cell& b);
};

// Square cells: four neighbours in the order left, up, right, down.
struct RectOps {
    using Cell = GridType;
    static constexpr int kDirections = 4;
    static Cell* Neighbour(NormalGridCreater& grids, const Cell& cell, int direction);
    // The lowest cell, ties to the rightmost.
    static bool ChosenBefore(const Cell& a, const Cell& b);
    // The highest cell, ties to the leftmost.
    static bool FinalBefore(const Cell& a, const Cell& b);
};

template <size_t N>
void HideStrips(std::array<engine::SpriteRenderer*, N>& strips) {
    for (auto* s : strips)
        if (s)
            s->visible = false;
}

// Depth-first fill of equal numbers; the starting cell joins after its neighbours, and only if it had one.
template <class Ops>
void FloodFill(NormalGridCreater& grids, typename Ops::Cell* cell, std::vector<typename Ops::Cell*>& list) {
    bool anyEqual = false;
    for (int d = 0; d < Ops::kDirections; ++d) {
        typename Ops::Cell* next = Ops::Neighbour(grids, *cell, d);
        if (!next || next->Number != cell->Number)
            continue;
        anyEqual = true;
        if (std::find(list.begin(), list.end(), next) == list.end()) {
            list.push_back(next);
            FloodFill<Ops>(grids, next, list);
        }
    }
    if (anyEqual && std::find(list.begin(), list.end(), cell) == list.end())
        list.push_back(cell);
}

// The first cell of the list that no other cell comes before; null for an empty list.
template <class Cell, class Before>
Cell* FirstBy(const std::vector<Cell*>& cells, Before before) {
    Cell* best = nullptr;
    for (Cell* c : cells)
        if (!best || before(*c, *best))
            best = c;
    return best;
}

// Rings around the target: ring 0 is the target, ring k the group cells next to ring k-1 and in no ring yet.
template <class Ops, class InGroup>
std::map<int, std::vector<typename Ops::Cell*>> Rings(NormalGridCreater& grids, typename Ops::Cell* target,
                                                      size_t groupSize, InGroup inGroup) {
    using Cell = typename Ops::Cell;
    std::map<int, std::vector<Cell*>> rings;
    rings[0] = {target};
    std::vector<Cell*> placed = {target};
    for (size_t k = 1; k < groupSize; ++k) {
        std::vector<Cell*> ring;
        for (Cell* c : rings[static_cast<int>(k - 1)])
            for (int d = 0; d < Ops::kDirections; ++d) {
                Cell* next = Ops::Neighbour(grids, *c, d);
                if (next && inGroup(next) && std::find(placed.begin(), placed.end(), next) == placed.end()) {
                    ring.push_back(next);
                    placed.push_back(next);
                }
            }
        if (ring.empty())
            break;
        rings[static_cast<int>(k)] = std::move(ring);
    }
    return rings;
}
