// Pairs of a piece cell and the board cell it would land on, and line hits of piece cells.
#pragma once

class GridType;
class HexagonGridType;

struct GridKVP {
    GridType* Grid;
    int Number;
    int Order;  // the piece cell's child index inside the piece object
};

struct HexGridKVP {
    HexagonGridType* HexGrid;
    int Number;
    int Order;
};

struct GridLinePosition {
    GridLinePosition(int lineIndex, int order) : Order(order), LineIndex(lineIndex) {}
    int Order;
    int LineIndex;  // hexagon: x of the line, -3..3; square: line 0..6
};
