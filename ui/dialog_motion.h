// How the game's own dialogs come and go: the panel grows from nothing, and shrinks away before its
// screen hides.
#pragma once

#include "engine/core/engine.h"
#include "engine/scene/node.h"

namespace dialog_motion {

constexpr float kSeconds = 0.5f;

// Shows `screen`; its `panel` (optional) grows from scale 0 to 1.
void Open(engine::Engine& engine, engine::Node& screen, engine::Node* panel);
// The panel (optional) shrinks to 0, then `screen` hides; without a panel it hides at once.
void Close(engine::Engine& engine, engine::Node& screen, engine::Node* panel);

}  // namespace dialog_motion
