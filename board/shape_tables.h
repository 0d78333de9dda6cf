// The four piece shapes of each board and the square shapes' quarter turns.
#pragma once

#include <memory>
#include <vector>

#include "board/block.h"
#include "board/custom_position.h"

enum class HexagonBlockType { I3 = 0, T3 = 1, T4 = 2, VSquare4 = 3 };
enum class RectangleBlockType { I3 = 0, T1 = 1, L3 = 2, LZ4 = 3 };

// Hexagon shapes are stored once as matrices (row 0 is the bottom row on screen) and turned in 60° steps.
struct HexagonShapeTable {
    static HexagonBlockType GetBlockType(int shapeIndex);
    static const ShapeMatrix& GetShapes(HexagonBlockType type);
    // The matrix cells as cube positions (x = column, y = row), column by column, rows ascending.
    static std::vector<CustomPosition> GetCustomPositionStructs(const ShapeMatrix& matrix);
};

// Square shapes are stored with all their orientations, each the previous one turned 90° clockwise.
struct RectangleShapeTable {
    static RectangleBlockType GetBlockType(int shapeIndex);
    // The same list object every time; it must not be changed.
    static const std::shared_ptr<const std::vector<ShapeMatrix>>& GetShapes(RectangleBlockType type);
    static int GetStructCount(RectangleBlockType type);
};

// Turns a matrix 90° clockwise n times: t[i][j] = m[R - 1 - j][i].
ShapeMatrix TransposeStruct(const ShapeMatrix& matrix, int n);
// Where the cell at column x, row y sits after one clockwise turn into `turned`: (C - 1 - y, x).
ArrayIndex RotateLeft(const ShapeMatrix& turned, ArrayIndex index);
// Cells of a matrix as (column, row), column by column, rows ascending.
std::vector<ArrayIndex> GetArrayIndexList(const ShapeMatrix& matrix);
int CountCells(const ShapeMatrix& matrix);
