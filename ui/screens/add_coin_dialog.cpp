// The add-coin dialog.
#include "ui/screens/add_coin_dialog.h"

#include "board/coin_balance.h"
#include "ui/coin_manager.h"
#include "ui/screens/rewarded_video.h"

void AddCoinDialog::ShowOffer(bool offer) const {
    engine::Node& panel = *Panel();
    panel.child(0)->SetActive(offer);
    panel.child(1)->SetActive(!offer);
    panel.child(3)->SetActive(offer);
    panel.child(4)->SetActive(!offer);
}

void AddCoinDialog::ClickAddCointnInGameOnUI() {
    if (!root)
        return;
    Grow();
    ShowOffer(true);
}

void AddCoinDialog::ClickOkBtnInAddCoinUI() {
    ShowVideo([this] { VideoCallBackForCoins_AddCoin(); }, "GetCoinsInGameOn");
}

void AddCoinDialog::VideoCallBackForCoins_AddCoin() {
    engine::SettingsStore& store = Eng().store();
    CountAndTrack(store, "AddCoinsIng");
    ShowOffer(false);
    CoinBalance::Add(store, CoinManager::kVideoCoins);
    if (CoinManager::Instance)
        CoinManager::Instance->UpdateGoldCoinUiText();
}

void AddCoinDialog::ClickCancelBtnInAddCoinUI() {
    Shrink();
}

void AddCoinDialog::ClickCloseBtnAfterAddedCoin() {
    Shrink();
}
