// The engine's two clocks: scaled game time and unscaled real time, both stopped while in the background.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
  public:
    // Advances both clocks by one frame of `realDt` seconds of foreground time.
    void Advance(float realDt) {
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

    float timeScale = 1.0f;
    int targetFrameRate = 60;

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace engine
