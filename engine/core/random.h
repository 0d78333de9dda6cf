// The one seedable random source; integer ranges exclude their top, float ranges include it.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // min <= result < maxExclusive; answers min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min)
            return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    // min <= result <= max.
    float Range(float min, float max) {
        if (max <= min)
            return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1))(gen_);
    }
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace engine
