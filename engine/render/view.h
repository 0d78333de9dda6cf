// The view the scene is drawn through: the main camera and its world-to-pixel mapping.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;
class Scene;

// The node named "Main Camera" with a Camera component, or null.
Camera* MainCamera(const Scene& scene);

// World to screen pixels (origin bottom-left, y up) for one frame.
struct View {
    Vec2 centre;               // world point at the middle of the screen
    Vec2 screen{720, 1280};    // pixels
    float pixelsPerUnit = 64;  // screen.y / (2 * orthographic size)
    Color background{0, 0, 0, 1};

    // The main camera's view, or the default camera (size 10 at the origin) when the scene has none.
    static View Of(const Scene& scene, Vec2 screen);
    Vec2 ToScreen(Vec2 world) const {
        return {(world.x - centre.x) * pixelsPerUnit + screen.x / 2,
                (world.y - centre.y) * pixelsPerUnit + screen.y / 2};
    }
    Vec2 ToWorld(Vec2 pixel) const {
        return {(pixel.x - screen.x / 2) / pixelsPerUnit + centre.x,
                (pixel.y - screen.y / 2) / pixelsPerUnit + centre.y};
    }
};

}  // namespace engine
