// Shape tables of both boards: cells in cell order, shape indices, quarter turns of square shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/shape_tables.h"

namespace {

// Checks the shape tables of both boards against literal cells and against turns worked out by
// hand. The hexagon part compares cell lists in order. The square part walks a shape's list of
// orientations and ties it to TransposeStruct, which turns a whole matrix, and RotateLeft, which
// turns one cell index. The two have to agree, or a turned cell would miss the turned matrix. A
// matrix is indexed by row and then column, while an ArrayIndex holds the column in x and the row
// in y.
std::vector<CustomPosition> Cells(std::initializer_list<std::pair<int, int>> xy) {
    std::vector<CustomPosition> out;
    for (auto [x, y] : xy)
        out.push_back(CustomPosition::CreateCustomPosition(x, y));
    return out;
}

TEST(HexagonShapes, CellsComeColumnByColumnWithRowsAscending) {
    struct Case {
        HexagonBlockType type;
        std::vector<CustomPosition> cells;
    };
    // T4 spells out its three coordinates; the third is the negated sum of the first two, as in
    // {2, 1, -3}.
    const Case cases[] = {
        {HexagonBlockType::I3, Cells({{0, 0}, {0, 1}, {0, 2}})},
        {HexagonBlockType::T3, Cells({{0, 1}, {1, 0}, {1, 1}})},
        {HexagonBlockType::T4, {{0, 2, -2}, {1, 0, -1}, {1, 1, -2}, {2, 1, -3}}},
        {HexagonBlockType::VSquare4, Cells({{0, 1}, {1, 0}, {1, 1}, {2, 0}})},
    };
    for (const Case& c : cases) {
        const ShapeMatrix& matrix = HexagonShapeTable::GetShapes(c.type);
        EXPECT_EQ(HexagonShapeTable::GetCustomPositionStructs(matrix), c.cells) << static_cast<int>(c.type);
        EXPECT_EQ(CountCells(matrix), static_cast<int>(c.cells.size()));
    }
}

TEST(ShapeIndex, MapsToTheShapeOfEachBoard) {
    struct Case {
        int index;
        HexagonBlockType hex;
        RectangleBlockType rect;
    };
    // Indices 0 and 1 both give I3, and so do 5 and -1, which lie past the two ends: an index out
    // of range falls back to I3 instead of failing.
    const Case cases[] = {
        {0, HexagonBlockType::I3, RectangleBlockType::I3},
        {1, HexagonBlockType::I3, RectangleBlockType::I3},
        {2, HexagonBlockType::T3, RectangleBlockType::L3},
        {3, HexagonBlockType::T4, RectangleBlockType::LZ4},
        {4, HexagonBlockType::VSquare4, RectangleBlockType::T1},
        {5, HexagonBlockType::I3, RectangleBlockType::I3},
        {-1, HexagonBlockType::I3, RectangleBlockType::I3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexagonShapeTable::GetBlockType(c.index), c.hex) << c.index;
        EXPECT_EQ(RectangleShapeTable::GetBlockType(c.index), c.rect) << c.index;
    }
}

const RectangleBlockType kRectTypes[] = {RectangleBlockType::I3, RectangleBlockType::T1,
                                         RectangleBlockType::L3, RectangleBlockType::LZ4};

TEST(SquareShapes, CellCountsAndTheSharedList) {
    EXPECT_EQ(RectangleShapeTable::GetStructCount(RectangleBlockType::I3), 3);
    EXPECT_EQ(RectangleShapeTable::GetStructCount(RectangleBlockType::L3), 3);
    EXPECT_EQ(RectangleShapeTable::GetStructCount(RectangleBlockType::T1), 4);
    EXPECT_EQ(RectangleShapeTable::GetStructCount(RectangleBlockType::LZ4), 4);
    // Raw pointers are compared, so two separate lists with equal contents would not pass:
    // repeated calls have to share one list.
    for (RectangleBlockType type : kRectTypes)
        EXPECT_EQ(RectangleShapeTable::GetShapes(type).get(), RectangleShapeTable::GetShapes(type).get());
}

TEST(SquareShapes, EachOrientationIsThePreviousTurnedClockwise) {
    for (RectangleBlockType type : kRectTypes) {
        const auto& list = *RectangleShapeTable::GetShapes(type);
        for (size_t k = 0; k < list.size(); ++k) {
            const ShapeMatrix& m = list[k];
            // The modulo closes the circle, so the last orientation turned once more has to give
            // the first.
            EXPECT_EQ(TransposeStruct(m, 1), list[(k + 1) % list.size()])
                << static_cast<int>(type) << "/" << k;
            EXPECT_EQ(TransposeStruct(m, 4), m);
            EXPECT_EQ(TransposeStruct(m, 0), m);
            EXPECT_EQ(CountCells(m), RectangleShapeTable::GetStructCount(type));
        }
    }
    const auto& i3 = *RectangleShapeTable::GetShapes(RectangleBlockType::I3);
    // A single row after one turn means that entry 0 of I3 is the upright column of three.
    EXPECT_EQ(TransposeStruct(i3[0], 1), (ShapeMatrix{{1, 1, 1}}));
}

TEST(SquareShapes, TurnOfAnAsymmetricMatrix) {
    // 2 x 3 into 3 x 2: t[i][j] = m[R - 1 - j][i].
    const ShapeMatrix m = {{1, 2, 3}, {4, 5, 6}};
    // With R = 2, t[0][0] = m[1][0] = 4 and t[0][1] = m[0][0] = 1, which gives the first row {4,
    // 1}.
    EXPECT_EQ(TransposeStruct(m, 1), (ShapeMatrix{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(TransposeStruct(m, 2), (ShapeMatrix{{6, 5, 4}, {3, 2, 1}}));
}

TEST(SquareShapes, RotateLeftCarriesEveryCellOntoTheTurnedMatrix) {
    for (RectangleBlockType type : kRectTypes) {
        const auto& list = *RectangleShapeTable::GetShapes(type);
        for (size_t k = 0; k < list.size(); ++k) {
            const ShapeMatrix& next = list[(k + 1) % list.size()];
            std::vector<ArrayIndex> moved;
            // RotateLeft takes the matrix after the turn but the cell index from before it.
            for (ArrayIndex at : GetArrayIndexList(list[k]))
                moved.push_back(RotateLeft(next, at));
            std::vector<ArrayIndex> expected = GetArrayIndexList(next);
            auto byColumnThenRow = [](ArrayIndex a, ArrayIndex b) {
                return a.x != b.x ? a.x < b.x : a.y < b.y;
            };
            // Turning changes the order of the cells: L3's {0,1}, {1,0}, {1,1} become {0,0},
            // {1,1}, {0,1}. They are sorted back into cell order before the comparison; the
            // expected list is left unsorted, so its own order is tested too.
            std::sort(moved.begin(), moved.end(), byColumnThenRow);
            EXPECT_EQ(moved, expected) << static_cast<int>(type) << "/" << k;
        }
    }
    // L3 [0 1][1 1] -> [1 0][1 1]: the top-right cell goes to the bottom right, the bottom left to the top
    // left.
    const ShapeMatrix& turned = (*RectangleShapeTable::GetShapes(RectangleBlockType::L3))[1];
    EXPECT_EQ(RotateLeft(turned, {1, 0}), (ArrayIndex{1, 1}));
    EXPECT_EQ(RotateLeft(turned, {0, 1}), (ArrayIndex{0, 0}));
}

TEST(SquareShapes, ArrayIndexListInCellOrder) {
    const ShapeMatrix& t1 = (*RectangleShapeTable::GetShapes(RectangleBlockType::T1))[0];  // [0 1 0] [1 1 1]
    EXPECT_EQ(GetArrayIndexList(t1), (std::vector<ArrayIndex>{{0, 1}, {1, 0}, {1, 1}, {2, 1}}));
}

}  // namespace
