// Game records of the saved game and the withdraw history: per-cell records, the waiting piece, the board.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GridData {
    GridData() = default;
    GridData(int gridStatus, int number) : Number(number), GridStatus(gridStatus) {}
    int Number = -1;
    int GridStatus = 0;
};
using HexGridData = GridData;

// Piece records are never edited, only replaced, so game records may share them.
struct BlockData {
    BlockData() = default;
    BlockData(std::vector<int> numberarray, int blockTypeIndex)
        : BlockTypeIndex(blockTypeIndex), NumberArray(std::move(numberarray)) {}
    int BlockTypeIndex = -1;
    std::vector<int> NumberArray;  // empty in a fresh record
};
using HexBlockData = BlockData;

struct RectDataList {
    RectDataList() = default;
    RectDataList(std::vector<GridData> grids, std::shared_ptr<const BlockData> block)
        : GridDatas(std::move(grids)), BlockDatas(std::move(block)) {}
    std::vector<GridData> GridDatas;
    std::shared_ptr<const BlockData> BlockDatas;
};

struct HexDataList {
    HexDataList() = default;
    HexDataList(std::vector<HexGridData> grids, std::shared_ptr<const HexBlockData> block)
        : HexGridDatas(std::move(grids)), HexBlockData(std::move(block)) {}
    std::vector<HexGridData> HexGridDatas;
    std::shared_ptr<const ::HexBlockData> HexBlockData;
};

// A fresh record: `size` empty cells and a piece record with no shape.
RectDataList InitRectDataList(int size);
HexDataList InitHexDataList(int size);

// The saved-game file text: {"Items":{...}} with no whitespace, members in field order.
std::string ToJson(const RectDataList& data);
std::string ToJson(const HexDataList& data);
// Parses and checks a saved game; nothing (with the reason in `error`) when the text is not a complete,
// consistent game of 63 cells and a valid waiting piece.
std::optional<RectDataList> RectDataListFromJson(std::string_view text, std::string* error = nullptr);
std::optional<HexDataList> HexDataListFromJson(std::string_view text, std::string* error = nullptr);
