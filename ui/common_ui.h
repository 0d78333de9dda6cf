// The loading overlay shared by the screens and the rewarded-video controller.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

class CommonUI : public engine::Behaviour {
  public:
    engine::Node* Loading = nullptr;     // the overlay element
    engine::Image* loadImage = nullptr;  // its fill image

    // Shows the overlay; it hides itself after 60 s if nobody hid it.
    void LoadingActive();
    void LoadingInactive();
    // The overlay's fill as a whole percentage.
    int Value() const;
    void SetValue(int percent);

  private:
    void WaitFor60Second();
};
