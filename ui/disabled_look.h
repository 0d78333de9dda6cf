// Buttons that take no press now look it: each button under the root fades to 40% while it takes none
// (not interactable, or in a group that is locked) and back when it takes presses again.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

class DisabledLook : public engine::Behaviour {
  public:
    static constexpr float kDimmed = 0.4f;
    // Opacity per second of the fade either way.
    static constexpr float kFadeSpeed = 4;

    engine::Node* root = nullptr;

    void Start() override;
    void Update() override;
    // A button changes its state only in a frame that runs anyway; the fade then asks for frames.
    float IdleSeconds() const override { return fading_ ? 0 : kIdleForever; }

  private:
    std::vector<std::pair<engine::Node*, engine::CanvasGroup*>> buttons_;
    bool fading_ = false;
};
