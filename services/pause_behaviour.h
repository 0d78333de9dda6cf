// The support library's pausable behaviour: a paused flag that the game's pause and resume calls set.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

// Base of behaviours that stop with the game's own pause (not the app's background state).
class PauseBehaviour : public engine::Behaviour {
  public:
    bool paused = false;

    virtual void OnPauseGame() { paused = true; }
    virtual void OnResumeGame() { paused = false; }
};

}  // namespace OstraLib
