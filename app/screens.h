// The screens of the interface, built under the canvas by the scene set-up.
#pragma once

#include "engine/scene/node.h"

class ButtonManager;
class CoinManager;
class ScoreManager;

// The menu: logo, the two mode buttons with their best scores.
engine::Node& BuildMenuScreen(engine::Node& canvas, ButtonManager& buttons);
// The game screen: score, coins, pause and the three tool buttons with their price tags.
engine::Node& BuildGameScreen(engine::Node& canvas, ButtonManager& buttons, CoinManager& coins,
                              ScoreManager& score);
