#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelArea Letterbox(int w, int h, float heightPerWidth) {
    // At least a pixel, so the game's screen is never empty.
    int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) / heightPerWidth)));
    if (width <= w)
        return {(w - width) / 2, 0, width, h};
    int height = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) * heightPerWidth)), 1, h);
    return {0, (h - height) / 2, w, height};
}

}  // namespace engine
