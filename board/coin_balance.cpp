// The coin balance's changes, each stored at once.
#include "board/coin_balance.h"

#include <algorithm>

#include "board/common_constants.h"

void CoinBalance::Load(const engine::SettingsStore& store) {
    balance_ = store.GetInt(CommonConstants::TOTAL_COIN_COUNT);
}

void CoinBalance::Add(engine::SettingsStore& store, int coins) {
    balance_ = std::max(0, balance_ + coins);
    store.SetInt(CommonConstants::TOTAL_COIN_COUNT, balance_);
}
