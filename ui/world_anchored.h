// An interface element placed beside world things (the piece slot, the board): its designed height from the
// centre follows the camera's scale, so it stays by them when a short screen shows the world smaller.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ui.h"

class WorldAnchored : public engine::Behaviour {
  public:
    // Canvas units per world unit the layout was designed at.
    static constexpr float kDesignUnits = 64;

    engine::Vec2 designPos;

    void Update() override;
    // The screen only changes in a frame that runs anyway.
    float IdleSeconds() const override { return kIdleForever; }
};
