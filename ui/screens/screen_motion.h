// The screens' interface animations, and the language pairs.
#pragma once

#include <cstddef>

#include "engine/core/math.h"
#include "engine/scene/node.h"

struct ScreenMotion {
    // A language pair's children: the Chinese version, then the English one.
    static constexpr size_t CN = 0, EN = 1;

    // Scales from beginsize to endsize in a dialog's time.
    static void ScaleAnimation(engine::Node& ui, float beginsize, float endsize);
    // Fades the element's group in over a second.
    static void LevelUIAnimation(engine::Node& ui);
    // Children come in from alternate sides to where they stand.
    static void UIAnimation(engine::Node& temp, float time);
    static void ScrollAnimation(engine::Node& temp, engine::Vec2 fromPos);
    static void UIMoveAnimation(engine::Node& temp, engine::Vec2 fromPos, engine::Vec2 toPos, float time);
    // Shows the first (Chinese) or the second (English) child of a language pair.
    static void SetLang(engine::Node& parent);
};
