// The coin balance both boards share: read anywhere, changed only here, and stored at every change.
#pragma once

#include "engine/store/settings_store.h"

class CoinBalance {
  public:
    static int Get() { return balance_; }
    // Start-up: the balance the store holds.
    static void Load(const engine::SettingsStore& store);
    // Earns coins, or pays them with a negative amount; the balance never falls below zero.
    static void Add(engine::SettingsStore& store, int coins);

  private:
    friend struct GlobalValue;
    static inline int balance_ = 0;
};
