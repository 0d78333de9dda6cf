// The cell templates of both boards and of the piece cells: the child structures the code relies on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

// Hexagon cell: own sprite = background; 0 tile, 1 label, 2 shine (decoration), 3 six boundary strips in
// BoundaryDirection order, 4 close sign.
std::unique_ptr<engine::Node> MakeHexCell();
// Square cell: own sprite = background; 0 tile, 1 label, 2 four boundary strips (left, up, right, down),
// 3 close sign.
std::unique_ptr<engine::Node> MakeRectCell();

// Piece cells, drawn on "Piece": own sprite = tile; 0 label; hexagon: 1 shine (decoration), 2 six boundary
// strips; square: 1 four boundary strips. Strips start hidden.
std::unique_ptr<engine::Node> MakeHexPieceCell();
std::unique_ptr<engine::Node> MakeRectPieceCell();

// Sorting layers of the scene, back to front.
inline const std::vector<std::string> kSortingLayers = {"Default", "background", "Board", "Piece",
                                                        "Flying",  "UI",         "Top"};
