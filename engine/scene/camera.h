// The orthographic camera: its node's position is the centre of the view.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Screen coordinates are pixels with the origin at the bottom-left corner and y up.
class Camera : public Component {
  public:
    float orthographicSize = 10;  // half the view height in world units
    Color background{0, 0, 0, 1};

    Vec2 WorldToScreen(Vec2 world, Vec2 screen) const;
    Vec2 ScreenToWorld(Vec2 point, Vec2 screen) const;
    // World units per screen pixel.
    float UnitsPerPixel(Vec2 screen) const { return 2 * orthographicSize / screen.y; }
};

}  // namespace engine
