// How a board cell shows its number: tile sprite, tile colour, label colour and text.
#pragma once

#include "board/grid_type.h"

// Sprite names of the tiles of both boards and of their landing previews.
struct CellSprites {
    static constexpr const char* HexNormal = "hex_tile";
    static constexpr const char* HexNoNine = "hex_nine";
    static constexpr const char* HexNuclear = "hex_bomb";
    static constexpr const char* HexShadow = "hex_shadow";           // landing preview
    static constexpr const char* HexNineShadow = "hex_nine_shadow";  // landing preview of a nine
    static constexpr const char* RectNormal = "rect_tile";
    static constexpr const char* RectNoNine = "rect_nine";
    static constexpr const char* RectNuclear = "rect_bomb";
    static constexpr const char* RectShadow = "rect_shadow";
    static constexpr const char* RectNineShadow = "rect_nine_shadow";
};

// Empty: invisible tile, empty label. 1..8: coloured tile. 9: the nine plate. 10: the bomb.
void ShowCellLook(HexagonGridType& cell);
void ShowCellLook(GridType& cell);

namespace engine {
class Node;
}

// A flying copy (tile sprite on the node, label as child 0) showing `number`; the label stays empty
// unless withText.
void ShowFlyingCopy(engine::Node& copy, int number, bool hexagon, bool withText);
