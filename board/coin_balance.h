// The coin balance both boards share: read anywhere, changed only here, and stored at every change.
#pragma once

#include <cstdint>

#include "engine/store/settings_store.h"

class CoinBalance {
  public:
    static int Get() { return balance_; }
    // Start-up: the balance the store holds; a negative one (as an old wrap-around left it) counts as 0.
    static void Load(const engine::SettingsStore& store);
    // Earns coins, or pays them with a negative amount; the balance stays from zero to the top of int
    // instead of wrapping.
    static void Add(engine::SettingsStore& store, int64_t coins);

  private:
    friend struct GlobalValue;
    static inline int balance_ = 0;
};
