// The gift dialog over the game screen: three boxes to pick from, the amount doubled by a video, the coins
// that fly to the counter when it closes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"
#include "ui/back_table.h"
#include "ui/screens/screen.h"

class GiftDialog : public Screen {
  public:
    // Children of the dialog's panel.
    static constexpr size_t GiftBG = 0, ChooseText = 2, EndText = 3, RewardTip = 4, WatchTip = 5,
                            BeforeBtn = 6, AfterBtn = 7;

    // The coins that fly from an opened gift, and where they are made.
    engine::Prefab goldUITemplate;
    engine::Node* goldFlyRoot = nullptr;
    // The coin counter's count-up after the fly-in.
    engine::UiText* tweenUpdateText = nullptr;
    int tweenStartNum = 0;
    int goldNum = 0;
    int flyCompleteNum = 0;

    // The gift button's press (the button takes presses only while the gift is unlocked).
    void ClickGiftBtnInGameOnUI();
    // Logs why a finger that went down on the gift button is refused, so a gift that seems dead can be
    // told from one that is locked on purpose; `backRows` tell which screen is up.
    void LogRefusedGiftPress(engine::Engine& eng, const engine::Node* giftBtn,
                             const std::vector<BackRow>& backRows) const;
    // The gift controller's steps: the boxes may be picked; the picked one shows its amount.
    void SelectGiftTipShow();
    void SelecteGiftCallback(int coinNum);
    void ClickOkBtnInUnlockGiftUI();
    void VideoCallBackForCoins_Gift();
    // Both close the dialog and pay the gift once it has shrunk.
    void ClickCancelBtnInUnlockGiftUI();
    void ClickCloseBtnAfterUnlockGIft();
    // One step back: only once the gift is shown, since before that the boxes are still being dealt.
    void Back();
    void GiftPickupSpawnFlyGold(int coinNum);

  private:
    void ShowGiftReward(int coinNum);
};
