// The full-screen wipe between screens.
#pragma once

#include "ui/screens/screen.h"

class TransitionWipe : public Screen {
  public:
    // The wipe widens over the screen, its band fades, and it narrows away.
    void ShowTransitionBG();
};
