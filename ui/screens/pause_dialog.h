// The pause dialog over the game screen: continue, restart and home.
#pragma once

#include "ui/screens/screen.h"

class PauseDialog : public Screen {
  public:
    explicit PauseDialog(ScreenHost& host) : host_(host) {}

    // The pause button: the dimmed back fades in while the panel drops in from above with a bounce.
    void ClickPauseBtnInGameOnUI();
    // Back from the background with nothing open: the dialog at once, without its animation.
    void ShowPause();
    void ClickContinueBtnInPauseUI();
    void ClickHomeBtnInPauseUI();
    void RestartGameInPauseUI();

  private:
    ScreenHost& host_;
};
