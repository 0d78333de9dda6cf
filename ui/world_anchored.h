// An interface element placed beside world things (the piece slot, the board): its designed height from the
// centre follows the camera's scale, so it stays by them when a short screen shows the world smaller.
#pragma once

#include "board/screen_fit.h"
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/ui.h"

// Interface units per world unit on this frame's screen: from the screen's size and the scaler, which a
// resize changes before the next layout writes the canvas's size.
float CanvasUnitsPerWorld(engine::Engine& engine, engine::Vec2* canvasSize = nullptr);

class WorldAnchored : public engine::Behaviour {
  public:
    // Canvas units per world unit the layout was designed at.
    static constexpr float kDesignUnits = screen_fit::kDesignUnits;

    engine::Vec2 designPos;

    void Update() override;
    // The screen only changes in a frame that runs anyway.
    float IdleSeconds() const override { return kIdleForever; }
};
