// How the game's own dialogs come and go: the panel grows from nothing, and shrinks away before its
// screen hides.
#pragma once

#include <functional>

#include "engine/core/engine.h"
#include "engine/scene/node.h"

namespace dialog_motion {

constexpr float kSeconds = 0.5f;

// Shows `screen`; its `panel` (optional) grows from scale 0 to 1.
void Open(engine::Engine& engine, engine::Node& screen, engine::Node* panel,
          engine::Ease ease = engine::Ease::OutBack);
// The panel (optional) shrinks to 0, then `screen` hides and `then` runs; without a panel both at once.
// Taps on a shrinking dialog do nothing: its group takes presses again once it is hidden.
void Close(engine::Engine& engine, engine::Node& screen, engine::Node* panel,
           engine::Ease ease = engine::Ease::InQuad, std::function<void()> then = {});

}  // namespace dialog_motion
