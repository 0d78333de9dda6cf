// The coin balance plate of the game screen and of the game-over screen.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/ui.h"

// Child 0 holds the coin (its first child is the sparkle), child 1 is the number. Flying coins land half a
// world unit (32 canvas units) left of the counter's position, its pivot: the pivot sits that far right of
// the coin, so they land on it.
engine::Node& BuildCoinCounter(engine::Node& screen, std::string name, engine::Color plate,
                               engine::Color numberColor);
