// The coin balance's changes, each stored at once.
#include "board/coin_balance.h"

#include <algorithm>
#include <climits>

#include "board/common_constants.h"
#include "engine/core/log.h"

void CoinBalance::Load(const engine::SettingsStore& store) {
    balance_ = store.GetInt(CommonConstants::TOTAL_COIN_COUNT);
    if (balance_ < 0) {
        engine::LogWarning("the stored coin balance {} is below 0; it counts as 0", balance_);
        balance_ = 0;
    }
}

void CoinBalance::Add(engine::SettingsStore& store, int64_t coins) {
    // Clamped first, so the sum itself cannot overflow.
    int64_t change = std::clamp<int64_t>(coins, -int64_t{INT_MAX}, INT_MAX);
    balance_ = static_cast<int>(std::clamp<int64_t>(int64_t{balance_} + change, 0, INT_MAX));
    store.SetInt(CommonConstants::TOTAL_COIN_COUNT, balance_);
}
