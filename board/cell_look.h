// How a board cell shows its number: tile sprite, tile colour, label colour and text.
#pragma once

#include "board/grid_type.h"

// Sprite names of the tiles of both boards.
struct CellSprites {
    static constexpr const char* HexNormal = "hex_tile";
    static constexpr const char* HexNoNine = "hex_nine";
    static constexpr const char* HexNuclear = "hex_bomb";
    static constexpr const char* RectNormal = "rect_tile";
    static constexpr const char* RectNoNine = "rect_nine";
    static constexpr const char* RectNuclear = "rect_bomb";
};

// Empty: invisible tile, empty label. 1..8: coloured tile. 9: the nine plate. 10: the bomb.
void ShowCellLook(HexagonGridType& cell);
void ShowCellLook(GridType& cell);
