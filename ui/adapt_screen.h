// Fits the interface scaler and the cameras to screens taller than the designed 750 x 1334.
#pragma once

#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ui.h"

class AdaptScreen : public engine::Behaviour {
  public:
    // Height over width of the designed screen, 1334 / 750.
    static constexpr float kDesignRatio = 1.7786666f;

    std::vector<engine::Camera*> orthographicsCamera;
    engine::Canvas* canvasScaler = nullptr;

    // On a taller screen the interface fits the width and the cameras widen their view so the board keeps
    // its width; otherwise the interface fits the height and the cameras stay as designed. Our cameras are
    // all orthographic, so there is no field of view to widen.
    void Awake() override;
};
