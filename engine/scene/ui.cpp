#include "engine/scene/ui.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vec2 screen) const {
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Lerp(w, h, matchWidthOrHeight));
}

}  // namespace engine
