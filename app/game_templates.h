// Templates the game screen creates while playing: the tool hammer, flying coins and "+N" labels.
#pragma once

#include <memory>

#include "engine/scene/node.h"

// The hammer that strikes a cell: the grip is at the node's origin, the head lies to its left, so turning
// the node by +45 degrees brings the head down on a cell half a unit below and left of the grip.
std::unique_ptr<engine::Node> MakeHammerTool();
// A coin drawn above the interface, so it can fly from the board onto a counter.
std::unique_ptr<engine::Node> MakeFlyingCoin();
// The "+N" label created under a coin counter's number: it sits just below the number.
std::unique_ptr<engine::Node> MakeAddedCountText();
// The floating message of the game screen ("Out Of Move!"): a plate whose first child is the text.
std::unique_ptr<engine::Node> MakePopText();
