// The add-coin dialog over the game screen: a video for coins during play.
#pragma once

#include "ui/screens/screen.h"

class AddCoinDialog : public Screen {
  public:
    // The coin counter's press: the offer, with its watch button.
    void ClickAddCointnInGameOnUI();
    void ClickOkBtnInAddCoinUI();
    // The video paid: the result, with its close button.
    void VideoCallBackForCoins_AddCoin();
    void ClickCancelBtnInAddCoinUI();
    void ClickCloseBtnAfterAddedCoin();

  private:
    // The panel's children: 0 the offer, 1 the result, 3 watch, 4 close.
    void ShowOffer(bool offer) const;
};
