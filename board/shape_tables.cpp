// The shape tables of both boards and the quarter turns of square shape matrices.
#include "board/shape_tables.h"

#include <array>

namespace {

// Row 0 is the bottom row on screen; a cell at (row j, column i) is the cube position (i, j, -i - j).
const std::array<ShapeMatrix, 4> kHexShapes = {{
    {{1}, {1}, {1}},                    // I3
    {{0, 1}, {1, 1}},                   // T3
    {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}},  // T4
    {{0, 1, 1}, {1, 1, 0}},             // VSquare4
}};

using Orientations = std::shared_ptr<const std::vector<ShapeMatrix>>;

// Rows top to bottom on screen; each entry is the previous one turned 90° clockwise.
const std::array<Orientations, 4>& RectShapes() {
    // Built on the first call and shared from then on. The entries must stay in the order of
    // RectangleBlockType, because GetShapes uses the enum value as the index. The first and last
    // shapes list two orientations instead of four, since a second turn gives the first matrix
    // again.
    static const std::array<Orientations, 4> shapes = {
        std::make_shared<const std::vector<ShapeMatrix>>(std::vector<ShapeMatrix>{
            {{1}, {1}, {1}},
            {{1, 1, 1}},
        }),
        std::make_shared<const std::vector<ShapeMatrix>>(std::vector<ShapeMatrix>{
            {{0, 1, 0}, {1, 1, 1}},
            {{1, 0}, {1, 1}, {1, 0}},
            {{1, 1, 1}, {0, 1, 0}},
            {{0, 1}, {1, 1}, {0, 1}},
        }),
        std::make_shared<const std::vector<ShapeMatrix>>(std::vector<ShapeMatrix>{
            {{0, 1}, {1, 1}},
            {{1, 0}, {1, 1}},
            {{1, 1}, {1, 0}},
            {{1, 1}, {0, 1}},
        }),
        std::make_shared<const std::vector<ShapeMatrix>>(std::vector<ShapeMatrix>{
            {{0, 1}, {1, 1}, {1, 0}},
            {{1, 1, 0}, {0, 1, 1}},
        }),
    };
    return shapes;
}

// The width is read from the first row, so all rows of a matrix must be equally long.
size_t Columns(const ShapeMatrix& matrix) {
    return matrix.empty() ? 0 : matrix[0].size();
}

// Rows and columns swap sizes, and each column read from bottom to top becomes a row. For example
// {{0, 1}, {1, 1}} becomes {{1, 0}, {1, 1}}, the next L3 entry in the table.
ShapeMatrix TurnOnce(const ShapeMatrix& m) {
    size_t rows = m.size(), cols = Columns(m);
    ShapeMatrix t(cols, std::vector<int>(rows, 0));
    for (size_t i = 0; i < cols; ++i)
        for (size_t j = 0; j < rows; ++j)
            t[i][j] = m[rows - 1 - j][i];
    return t;
}

}  // namespace

// Shape indices start at 1. Index 1 has no case of its own and shares the default with values
// outside 1 to 4, so a bad index yields I3 and not an error.
HexagonBlockType HexagonShapeTable::GetBlockType(int shapeIndex) {
    switch (shapeIndex) {
        case 2:
            return HexagonBlockType::T3;
        case 3:
            return HexagonBlockType::T4;
        case 4:
            return HexagonBlockType::VSquare4;
        default:
            return HexagonBlockType::I3;
    }
}

// The enum value is the position in kHexShapes, so the two must be reordered together. The
// reference points into the constant table and stays valid.
const ShapeMatrix& HexagonShapeTable::GetShapes(HexagonBlockType type) {
    return kHexShapes[static_cast<size_t>(type)];
}

std::vector<CustomPosition> HexagonShapeTable::GetCustomPositionStructs(const ShapeMatrix& matrix) {
    std::vector<CustomPosition> cells;
    for (ArrayIndex index : GetArrayIndexList(matrix))
        cells.push_back(CustomPosition::CreateCustomPosition(index.x, index.y));
    return cells;
}

// Here the index order differs from the enum order: index 4 is T1, whose enum value is 1. Casting
// index - 1 to the enum would therefore pick the wrong shape.
RectangleBlockType RectangleShapeTable::GetBlockType(int shapeIndex) {
    static constexpr RectangleBlockType kByIndex[] = {RectangleBlockType::L3, RectangleBlockType::LZ4,
                                                      RectangleBlockType::T1};
    if (shapeIndex >= 2 && shapeIndex <= 4)
        return kByIndex[shapeIndex - 2];
    return RectangleBlockType::I3;
}

const std::shared_ptr<const std::vector<ShapeMatrix>>& RectangleShapeTable::GetShapes(
    RectangleBlockType type) {
    return RectShapes()[static_cast<size_t>(type)];
}

// Turning moves cells without adding or removing them, so the first orientation speaks for them
// all: 3 for L3, 4 for T1.
int RectangleShapeTable::GetStructCount(RectangleBlockType type) {
    return CountCells(GetShapes(type)->front());
}

// With n at zero or below the matrix comes back unchanged, as it does after four turns.
ShapeMatrix TransposeStruct(const ShapeMatrix& matrix, int n) {
    ShapeMatrix turned = matrix;
    for (int k = 0; k < n; ++k)
        turned = TurnOnce(turned);
    return turned;
}

// Takes the matrix after the turn, whose column count equals the row count before it. For {{0, 1},
// {1, 1}} turned once, the cell at column 0, row 1 lands at (2 - 1 - 1, 0) = (0, 0).
ArrayIndex RotateLeft(const ShapeMatrix& turned, ArrayIndex index) {
    return {static_cast<int>(Columns(turned)) - 1 - index.y, index.x};
}

// The column loop is the outer one, which fixes the order: {{0, 1}, {1, 1}} gives (0, 1), (1, 0),
// (1, 1). The same shape turned can list its cells in a different order.
std::vector<ArrayIndex> GetArrayIndexList(const ShapeMatrix& matrix) {
    std::vector<ArrayIndex> cells;
    for (size_t i = 0; i < Columns(matrix); ++i)
        for (size_t j = 0; j < matrix.size(); ++j)
            if (matrix[j][i] == 1)
                cells.push_back({static_cast<int>(i), static_cast<int>(j)});
    return cells;
}

// Uses the same test for 1 as GetArrayIndexList, so the count equals the length of that list.
int CountCells(const ShapeMatrix& matrix) {
    int count = 0;
    for (const auto& row : matrix)
        for (int v : row)
            count += v == 1 ? 1 : 0;
    return count;
}
