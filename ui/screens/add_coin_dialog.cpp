// The add-coin dialog.
#include "ui/screens/add_coin_dialog.h"

#include "board/coin_balance.h"
#include "ui/coin_manager.h"
#include "ui/screens/rewarded_video.h"

// Trades a watched video for coins during play. The counter's press opens the panel on its offer,
// the watch button hands over to ShowVideo, and only the reward callback flips the panel to the
// result and credits the coins. Both closing buttons merely shrink it.
void AddCoinDialog::ShowOffer(bool offer) const {
    ShowPanelChild(0, offer);
    ShowPanelChild(1, !offer);
    ShowPanelChild(3, offer);
    ShowPanelChild(4, !offer);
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
    // The balance is stored first, so the counter redrawn below already shows the new sum.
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
