// The self-contained countdown: created by name on a node of its own, it calls back when its time is up
// and removes itself.
#pragma once

#include <functional>
#include <string>

#include "services/pause_behaviour.h"

namespace engine {
class Scene;
}

namespace OstraLib {

// The run's clock is unscaled time when isIgnoreTimeScale is set, else scaled game time. Both stop while
// the app is in the background, and the timer also pauses itself then, so background time never counts.
// Time spent paused is kept in offsetTime and left out of the elapsed time.
class Timer : public PauseBehaviour {
  public:
    using UpdateEvent = std::function<void(float progress)>;  // 0..1 of the duration
    using CompleteEvent = std::function<void()>;

    // A new node named gobjName under the scene's root, holding a fresh Timer. The node belongs to that
    // scene: loading another scene removes it, and its callback never runs.
    static Timer& createTimer(engine::Scene& scene, std::string gobjName);

    // Starts a run of time_ seconds. Empty callbacks keep the ones of the previous run. The defaults are the
    // usual one-shot: unscaled, not repeating, removing the node when done.
    void startTiming(float time_, CompleteEvent onCompleted_ = {}, UpdateEvent update = {},
                     bool isIgnoreTimeScale_ = true, bool isRepeate_ = false, bool isDestory_ = true);
    void pauseTimer();
    void connitueTimer();
    // Starts the run over from now, keeping its duration and state.
    void reStartTimer();
    // Ends the run; removes the node at the end of the frame when isDestory is set.
    void destory();
    // Adds time_ (which may be negative) to the duration.
    void changeTargetTime(float time_);
    // Seconds left, within 0..timeTarget, as of the last frame.
    float GetLeftTime() const;
    // The run's clock now; 0 while the node is outside a scene.
    float Time_() const;

    void OnPauseGame() override;
    void OnResumeGame() override;
    void OnApplicationPause(bool pauseStatus) override;
    void Update() override;
    // A run with a progress callback needs every frame, one without only its end.
    float IdleSeconds() const override;

    bool isLog = true;
    UpdateEvent updateEvent;
    CompleteEvent onCompleted;
    float timeTarget = 0;
    float timeStart = 0;
    float timeNow = 0;
    float offsetTime = 0;
    float now = 0;
    float _pauseTime = 0;
    bool isTimer = false;
    bool isEnd = false;
    bool isDestory = true;
    bool isIgnoreTimeScale = true;
    bool isRepeate = false;
};

}  // namespace OstraLib
