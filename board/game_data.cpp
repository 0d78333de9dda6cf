// The saved-game file form: writing it, and reading it back with every value checked.
#include "board/game_data.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "services/json_nesting.h"

namespace {

using Json = nlohmann::ordered_json;

// Both boards are held to this count on reading. Writing doesn't check it, so a record with
// another number of cells gives text that Parse refuses.
constexpr int kCellCount = 63;

Json CellsToJson(const std::vector<GridData>& cells) {
    // Set as an array explicitly, so an empty list is written as [] and not as null.
    Json out = Json::array();
    for (const auto& c : cells)
        out.push_back(Json{{"Number", c.Number}, {"GridStatus", c.GridStatus}});
    return out;
}

// A null record is written like a default one, index -1 with an empty NumberArray. Parse refuses
// that shape, so such text does not read back as a game.
Json BlockToJson(const BlockData* block) {
    BlockData fresh;
    if (!block)
        block = &fresh;
    return Json{{"BlockTypeIndex", block->BlockTypeIndex}, {"NumberArray", block->NumberArray}};
}

// Shapes 1 and 2 have three cells, 3 and 4 have four. Other values get an answer too, so Parse
// checks the range 1 to 4 first.
int CellsOfShape(int blockTypeIndex) {
    return blockTypeIndex <= 2 ? 3 : 4;
}

struct Parsed {
    std::vector<GridData> cells;
    std::shared_ptr<BlockData> block;
};

// An integer-typed JSON value inside int's range; anything else (true, 1.9, 1e10, 2^32 + 1) is damage, never
// a number squeezed into an int.
int IntOf(const Json& value, std::string_view what) {
    // The parser stores non-negative integers as unsigned. Comparing in 64 bits before the cast
    // keeps 2147483648 from wrapping to a negative int.
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
        return static_cast<int>(value.get<uint64_t>());
    // Negative values, such as an empty cell's -1, come here. is_number_integer is also true for
    // unsigned values, so those are excluded: a huge one read as int64_t could pass as negative.
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT_MIN &&
        value.get<int64_t>() <= INT_MAX)
        return static_cast<int>(value.get<int64_t>());
    throw std::runtime_error(fmt::format("{} is not an integer of int's range: {}", what, value.dump()));
}

// Throws std::runtime_error with the reason for anything that is not a saved game.
Parsed Parse(std::string_view text, const char* cellsKey, const char* blockKey) {
    // Checked on the raw text, so a refused one is never built into a tree. An empty answer lets
    // parsing go on.
    if (std::string why = OstraLib::JsonNestingRefusal(text); !why.empty())
        throw std::runtime_error(why);
    Json root = Json::parse(text);
    // at() throws on a missing key or a value of the wrong kind, and ParseInto turns that into a
    // refusal like the explicit checks below.
    const Json& items = root.at("Items");
    const Json& cells = items.at(cellsKey);
    if (!cells.is_array() || cells.size() != kCellCount)
        throw std::runtime_error(fmt::format("{} must hold {} cells", cellsKey, kCellCount));
    Parsed out;
    for (const Json& c : cells) {
        int number = IntOf(c.at("Number"), "Number");
        int status = IntOf(c.at("GridStatus"), "GridStatus");
        // Status and number must agree: 0 with -1, or 1 with 1 to 9. Status 0 with number 5 is
        // refused.
        bool empty = status == 0 && number == -1;
        bool filled = status == 1 && number >= 1 && number <= 9;
        if (!empty && !filled)
            throw std::runtime_error(fmt::format("cell with number {} and status {}", number, status));
        // Status goes first, the reverse of the JSON order; both are ints, so a swap would still
        // compile.
        out.cells.emplace_back(status, number);
    }
    const Json& block = items.at(blockKey);
    int type = IntOf(block.at("BlockTypeIndex"), "BlockTypeIndex");
    const Json& numberArray = block.at("NumberArray");
    if (!numberArray.is_array())
        throw std::runtime_error("NumberArray must be an array");
    std::vector<int> numbers;
    for (const Json& n : numberArray)
        numbers.push_back(IntOf(n, "a piece number"));
    if (type < 1 || type > 4)
        throw std::runtime_error(fmt::format("piece shape {}", type));
    if (static_cast<int>(numbers.size()) != CellsOfShape(type))
        throw std::runtime_error(fmt::format("piece shape {} with {} numbers", type, numbers.size()));
    for (int n : numbers)
        if (n < 1 || n > 9)
            throw std::runtime_error(fmt::format("piece number {}", n));
    out.block = std::make_shared<BlockData>(std::move(numbers), type);
    return out;
}

// One body serves both boards because their cell and piece records are the same types under two
// names. `error` is written only on failure.
template <class T>
std::optional<T> ParseInto(std::string_view text, const char* cellsKey, const char* blockKey,
                           std::string* error) {
    try {
        Parsed p = Parse(text, cellsKey, blockKey);
        return T(std::move(p.cells), std::move(p.block));
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

RectDataList InitRectDataList(int size) {
    return {std::vector<GridData>(static_cast<size_t>(size), GridData(0, -1)), std::make_shared<BlockData>()};
}

HexDataList InitHexDataList(int size) {
    return {std::vector<HexGridData>(static_cast<size_t>(size), HexGridData(0, -1)),
            std::make_shared<HexBlockData>()};
}

// The ordered JSON type keeps members as listed here, and the keys must match those
// RectDataListFromJson passes.
std::string ToJson(const RectDataList& data) {
    Json items{{"GridDatas", CellsToJson(data.GridDatas)},
               {"BlockDatas", BlockToJson(data.BlockDatas.get())}};
    return Json{{"Items", items}}.dump();
}

std::string ToJson(const HexDataList& data) {
    Json items{{"HexGridDatas", CellsToJson(data.HexGridDatas)},
               {"HexBlockData", BlockToJson(data.HexBlockData.get())}};
    return Json{{"Items", items}}.dump();
}

std::optional<RectDataList> RectDataListFromJson(std::string_view text, std::string* error) {
    return ParseInto<RectDataList>(text, "GridDatas", "BlockDatas", error);
}

std::optional<HexDataList> HexDataListFromJson(std::string_view text, std::string* error) {
    return ParseInto<HexDataList>(text, "HexGridDatas", "HexBlockData", error);
}
