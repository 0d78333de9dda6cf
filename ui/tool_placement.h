// Where the tools stand: in a row under the piece slot, or, on a screen where that row would reach into the
// banner's strip, beside the slot: the hammer under the gift on the left, refresh over withdraw on the right.
// The world is then drawn at its fitted size on every screen shape and nothing stands under the banner.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

struct ToolSpots {
    engine::Vec2 bar;                   // the group's middle, from the screen's middle
    engine::Vec2 barSize;               // the group's size
    std::array<engine::Vec2, 3> tools;  // hammer, refresh, withdraw, from the group's middle
};

// In interface units, for an interface of this size under a camera of this size.
ToolSpots PlaceTools(engine::Vec2 canvas, float cameraSize);

class ToolPlacement : public engine::Behaviour {
  public:
    // Interface units from a screen edge to the middle of a tool beside the slot, as the gift stands.
    static constexpr float kEdgeInset = 96;

    std::array<engine::Node*, 3> tools{};  // hammer, refresh, withdraw

    void Update() override;
    // The screen only changes in a frame that runs anyway.
    float IdleSeconds() const override { return kIdleForever; }
};
