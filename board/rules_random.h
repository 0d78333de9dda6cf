// The game's one seeded random source as the source the rules draw from.
#pragma once

#include "engine/core/random.h"
#include "rules/random_source.h"

class RulesRandom final : public rules::RandomSource {
  public:
    explicit RulesRandom(engine::Random& random) : random_(random) {}
    int Range(int min, int maxExclusive) override { return random_.Range(min, maxExclusive); }

  private:
    engine::Random& random_;
};
