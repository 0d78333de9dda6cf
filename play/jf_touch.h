// Classifies the first touch of the engine's touch list: only finger 0 drives the game.
#pragma once

#include "engine/input/touch.h"

struct JFTouch {
    // A finger other than 0 leads, a third finger is down, or the touch was cancelled.
    static bool WrongTouch(const engine::Input& input);
    static bool TouchBegin(const engine::Input& input);
    static bool TouchIng(const engine::Input& input);
    static bool TouchEnd(const engine::Input& input);
};
