// The one seedable random source; integer ranges exclude their top, float ranges include it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The draws are the game's own, over the generator's raw output, which the standard fixes: the standard
// distributions differ between C++ libraries, and one seed must give one game with all of them. They
// draw exactly what GCC's libstdc++ draws with uniform_int_distribution and uniform_real_distribution, so
// the games recorded before stay as they were.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // min <= result < maxExclusive; answers min when the range is empty.
    int Range(int min, int maxExclusive);
    // min <= result <= max.
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
