// Board geometry and the play controller's geometric questions: landing cells, the cell under a finger,
// the line under each piece cell.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/block.h"
#include "board/grid_kvp.h"
#include "board/grid_type.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

class GridCreater : public engine::Behaviour {
  public:
    static inline float EffectiveY = -4.0f;
    static inline engine::Color CurrGridColor{};
    // Half-width of a line for the landing and finger queries (both boards use it for fingers).
    static constexpr float kHexHalfWidth = 0.538125f;
    static constexpr float kRectHalfWidth = 0.6f;

    std::array<int, 7> HexRowIndexArray = {-3, -2, -1, 0, 1, 2, 3};
    std::array<float, 7> LinePosX{};
    std::array<float, 7> LinePosY{};
    float LeftBorder = 0;
    float RightBorder = 0;
    engine::Prefab RectGridTemplate;
    engine::Prefab HexGridTemplate;
    std::vector<GridType> GridList;
    std::vector<HexagonGridType> HexagonGridList;
    std::unordered_map<CustomKey, HexagonGridType*> HexagonGridDic;
    std::array<int, 7> YLimitationArray = {7, 7, 6, 6, 5, 5, 4};

    // One entry per piece cell, highest piece cell first; nothing when any piece cell cannot land.
    std::optional<std::vector<HexGridKVP>> GetRelativeHexGridKVPList(const HexBlock& block,
                                                                     const std::array<float, 7>& linePosX);
    std::optional<std::vector<GridKVP>> GetRelativeGridKVPList(const Block& block,
                                                               const std::array<float, 7>& linePosX);
    HexagonGridType* GetHexGrid(engine::Vec2 world);
    GridType* GetGrid(engine::Vec2 world);
    std::optional<std::vector<GridLinePosition>> GetGridLinePositionList(const engine::Node& blockObj,
                                                                         const std::array<float, 7>& linePosX,
                                                                         float halfWidth) const;
    static bool ChooseToShow(int x, int y);

    // The line's landing cell (reserved for the preview), or none when the line is full.
    HexagonGridType* GetChangedHexGrid(int x);
    GridType* GetChangedGrid(int line);
    // Fills `order` with the piece's child indices sorted by world y, lowest first.
    static void ReOrderTrans(const engine::Node& blockObj, std::vector<int>& order);
    static engine::Color HexToColor(std::string_view text);

    HexagonGridType* HexCellAt(int x, int y) const;

  protected:
    static void QuickSort(std::vector<float>& keys, std::vector<int>& values, int low, int high);
};
