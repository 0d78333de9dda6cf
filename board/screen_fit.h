// How the game fits a screen, as plain figures over its size: which side the interface scaler matches, the
// camera's size, and whether the row of tools under the piece slot leaves the banner's strip free or the
// tools stand beside the slot instead, so the world is drawn at the same size on every phone shape.
#pragma once

#include "engine/core/math.h"

namespace screen_fit {

// Width over height of the narrowest screen the layout was designed for (40:71).
constexpr float kDesignRatio = 0.5633803f;
// The interface's reference resolution, and its units per world unit at the designed camera.
constexpr engine::Vec2 kReference{720, 1280};
constexpr float kDesignUnits = 64;
// The banner's strip across the bottom of every screen, in interface units.
constexpr float kBannerHeight = 80;
// The row of tools under the piece slot: its middle and height, in interface units from the screen's middle
// at the designed camera.
constexpr float kToolRowY = -574;
constexpr float kToolRowHeight = 110;
// The least room left between the row and the banner's strip.
constexpr float kBannerClearance = 8;

struct Fit {
    float match = 0;       // the interface scaler: 0 matches the width, 1 the height
    float cameraSize = 0;  // the camera's half height in world units
    engine::Vec2 canvas;   // the interface's size in its units
    // The row of tools would reach into the banner's strip: the tools stand beside the piece slot.
    bool toolsBesideSlot = false;
};

// Interface units per world unit on an interface of this size (in its units) under a camera of this size.
inline float UnitsPerWorld(engine::Vec2 canvas, float cameraSize) {
    return canvas.y / (2 * cameraSize);
}

// The row of tools would reach into the banner's strip on an interface of this size (in its units) under a
// camera of this size.
bool ToolsBesideSlot(engine::Vec2 canvas, float cameraSize);

// A screen narrower than 40:71 matches the width and widens the camera by its narrowness, so the board keeps
// its width; any other keeps the designed camera and matches the height.
Fit FitScreen(engine::Vec2 screen, float designCameraSize);

}  // namespace screen_fit
