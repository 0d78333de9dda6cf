// The game's one seeded random source as the source the rules draw from, and a seeded source of its own
// for runs without the engine (the simulator, the benchmarks, the tests): the same draws, so a seed gives
// the same pieces everywhere.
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

class SeededRandom final : public rules::RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = 1) : random_(seed) {}
    int Range(int min, int maxExclusive) override { return random_.Range(min, maxExclusive); }

  private:
    engine::Random random_;
};
