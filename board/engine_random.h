// The engine's one seeded random source as the rules core draws from it, so a seed gives the same
// pieces whether the scene or the core draws them.
#pragma once

#include "engine/core/random.h"
#include "rules/random_source.h"

class EngineRandom final : public rules::RandomSource {
  public:
    explicit EngineRandom(engine::Random& random) : random_(random) {}
    int Range(int min, int maxExclusive) override { return random_.Range(min, maxExclusive); }

  private:
    engine::Random& random_;
};
