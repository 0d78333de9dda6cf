// The flying copies that merges and gravity move between cells: a tile with its number label.
#pragma once

#include <memory>

#include "engine/scene/node.h"

std::unique_ptr<engine::Node> MakeHexFlyCopy();
std::unique_ptr<engine::Node> MakeRectFlyCopy();
