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
    // Frames while any button's look differs from its state. Asked after the frame, it sees a button freed
    // after this Update ran (a tween's end, a routine): a window that slept then kept the tools grey for
    // up to a second after a failed drop's piece was back.
    float IdleSeconds() const override;

  private:
    static float Target(const engine::Node& button);
    std::vector<std::pair<engine::Node*, engine::CanvasGroup*>> buttons_;
};
