// The scene "Main": camera, interface, managers, every screen and the live-game template.
#pragma once

#include "engine/core/engine.h"

// Loads and builds the scene; its managers wake in this order: start-up, theme, language, coins, screens.
void BuildMainScene(engine::Engine& engine);
