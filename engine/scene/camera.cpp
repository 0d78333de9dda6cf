/*
 * Maps points between world units and screen pixels, with the node's position at the middle of the
 * screen.
 */
#include "engine/scene/camera.h"

#include "engine/scene/node.h"

namespace engine {

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screen) const {
    Vec2 centre = node().position().xy();
    // Half height 10 on a screen 1000 pixels high gives 1 / 0.02 = 50 pixels per unit.
    float ppu = 1 / UnitsPerPixel(screen);
    return {(world.x - centre.x) * ppu + screen.x / 2, (world.y - centre.y) * ppu + screen.y / 2};
}

Vec2 Camera::ScreenToWorld(Vec2 point, Vec2 screen) const {
    Vec2 centre = node().position().xy();
    float upp = UnitsPerPixel(screen);
    return {(point.x - screen.x / 2) * upp + centre.x, (point.y - screen.y / 2) * upp + centre.y};
}

}  // namespace engine
