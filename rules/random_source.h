// The random source the rules draw from.
#pragma once

namespace rules {

// The game hands its one seeded source in through this, so that a seed gives the same pieces wherever
// the rules run.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // min <= result < maxExclusive; min when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
};

}  // namespace rules
