// The coin balance and the current prices of the three tools, with their labels.
#pragma once

#include "board/singleton.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"

class CoinManager : public Singleton<CoinManager> {
  public:
    static constexpr int kFirstToolPrice = 25;

    int currHammerNeededCoin = kFirstToolPrice;
    int currRefreshNeededCoin = kFirstToolPrice;
    int currWithdrawNeededCoin = kFirstToolPrice;
    int hammertimes = 0;
    int refreshtimes = 0;
    int withdrawtimes = 0;
    bool initShowedVideSign = false;
    int VideoWaitTime = 60;
    // Coin counters: the number text is the second child.
    engine::Node* GameOnUIGoldCoin = nullptr;
    engine::Node* GameOverUIGoldCoin = nullptr;
    engine::UiText* storeCoinsNumText = nullptr;

    // Refreshes the three price labels and stores the prices, stores the balance, refreshes the counters.
    void UpdateGoldCoinUiText();
    void UpdateHammerTool();
    void UpdateWithdrawTool();
    void UpdateRefreshTool();
};
