// The frame-counting clock.
#include "services/frame_clock.h"

namespace OstraLib {

float FrameClock::Seconds() const {
    return static_cast<float>(base_ + static_cast<double>(frames_) / rate_);
}

void FrameClock::Tick(int frameRate) {
    int rate = frameRate > 0 ? frameRate : 60;
    if (rate != rate_) {
        // The frames so far were counted at the old rate, so they become seconds first: 30 frames
        // at rate 60 are kept as 0.5.
        base_ += static_cast<double>(frames_) / rate_;
        frames_ = 0;
        rate_ = rate;
    }
    ++frames_;
}

void FrameClock::Add(float seconds) {
    base_ += seconds;
}

}  // namespace OstraLib
