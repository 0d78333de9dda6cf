// The random source the rules draw from, and a seeded one that draws exactly as the game's own does.
#pragma once

#include <cstdint>
#include <random>

namespace rules {

// The game hands its one seeded source in through this, so that a seed gives the same pieces wherever
// the rules run.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // min <= result < maxExclusive; min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
};

// The same generator and distribution as the game's source: for runs without the engine (the simulator,
// the benchmarks, the tests).
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = 1) : gen_(seed) {}
    int Range(int min, int maxExclusive) override {
        if (maxExclusive <= min)
            return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }

  private:
    std::mt19937_64 gen_;
};

}  // namespace rules
