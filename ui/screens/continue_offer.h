// The continue offer at the end of a game: a video to go on (the countdown runs meanwhile) or the finish.
#pragma once

#include "engine/routine/routine_runner.h"
#include "ui/screens/screen.h"

class GameOverScreen;

class ContinueOffer : public Screen {
  public:
    ContinueOffer(ScreenHost& host, GameOverScreen& gameOver) : host_(host), gameOver_(gameOver) {}

    // No move is left: the offer, once a game and only with a video ready, or else the finish.
    void RebornToPlay();
    void ClickContinueBtnInRebornUI();
    // Declined, by its button or by the countdown running out: the game is over for good.
    void ClickCancelBtnInRebornUI();
    void WatchVideoCallBack_Relive();
    // The continue once the rewarded ad has closed.
    engine::Routine RebornAfterTheAd();
    void Reborn();
    // The countdown goes on from where it stopped.
    void FailedCallBack_Relive();

  private:
    ScreenHost& host_;
    GameOverScreen& gameOver_;
};
