// Seconds counted as whole nominal frames, so that n frames at rate r read exactly n / r: adding 1/60 s
// 3600 times falls short of 60 s in float and in double, and a clock that should reach a period never did.
#pragma once

#include <cstdint>

namespace OstraLib {

class FrameClock {
  public:
    FrameClock() = default;
    // The clock at `seconds`, with no frames counted.
    FrameClock(float seconds) : base_(seconds) {}  // NOLINT(google-explicit-constructor): a clock is its time

    float Seconds() const;
    operator float() const { return Seconds(); }  // NOLINT(google-explicit-constructor)

    // One frame of 1 / frameRate seconds; a rate of zero or less counts as 60. A change of rate keeps the
    // time counted so far.
    void Tick(int frameRate);
    // Adds seconds that are not whole frames (a measured delta, a saved time).
    void Add(float seconds);

  private:
    double base_ = 0;
    int64_t frames_ = 0;
    int rate_ = 60;
};

}  // namespace OstraLib
