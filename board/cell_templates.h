// The cell templates of both boards: the child structure the board code relies on, and the cell art.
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

// Sorting layers of the scene, back to front.
inline const std::vector<std::string> kSortingLayers = {"Default", "background", "Board", "Piece",
                                                        "Flying",  "UI",         "Top"};
