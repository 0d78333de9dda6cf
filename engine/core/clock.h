// The engine's two clocks: scaled game time and unscaled real time, both stopped while in the background.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    // Advances both clocks by one frame of `realDt` seconds of foreground time. A frame after the window
    // slept through idle time stands for several frames at the target rate: `frameSteps` of them.
    void Advance(float realDt, int frameSteps = 1) {
        frameSteps_ = frameSteps;
        unscaledDeltaTime_ = realDt;
        deltaTime_ = realDt * timeScale;
        unscaledTime_ += unscaledDeltaTime_;
        time_ += deltaTime_;
        ++frameCount_;
    }

    float time() const { return static_cast<float>(time_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    int64_t frameCount() const { return frameCount_; }
    // How many frames at the target rate this frame stands for: 1, or more after an idle sleep. Clocks
    // that count frames rather than seconds count this many.
    int frameSteps() const { return frameSteps_; }

    float timeScale = 1.0f;
    int targetFrameRate = 60;

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    int64_t frameCount_ = 0;
    int frameSteps_ = 1;
};

}  // namespace engine
