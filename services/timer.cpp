// The countdown's run, pause and completion rules.
#include "services/timer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace OstraLib {

Timer& Timer::createTimer(engine::Scene& scene, std::string gobjName) {
    return scene.root().CreateChild(std::move(gobjName)).Add<Timer>();
}

float Timer::Time_() const {
    const engine::Engine* eng = engine();
    if (!eng)
        return 0;
    // Game time follows the time scale, so a scale of zero freezes a run that uses it.
    return isIgnoreTimeScale ? eng->clock.unscaledTime() : eng->clock.time();
}

void Timer::startTiming(float time_, CompleteEvent onCompleted_, UpdateEvent update, bool isIgnoreTimeScale_,
                        bool isRepeate_, bool isDestory_) {
    timeTarget = time_;
    if (onCompleted_)
        onCompleted = std::move(onCompleted_);
    if (update)
        updateEvent = std::move(update);
    isIgnoreTimeScale = isIgnoreTimeScale_;
    isRepeate = isRepeate_;
    isDestory = isDestory_;
    // Read after isIgnoreTimeScale is set, because Time_() picks its clock by that flag; otherwise
    // the start could come from the other clock.
    timeStart = Time_();
    offsetTime = 0;
    isEnd = false;
    isTimer = true;
}

float Timer::IdleSeconds() const {
    if (!isTimer)
        return kIdleForever;
    if (updateEvent)
        return 0;
    // With a target of 10, a start of 100, 2 seconds paused and the clock at 107, 5 seconds have
    // counted and 5 remain.
    return std::max(timeTarget - (Time_() - offsetTime - timeStart), 0.0f);
}

void Timer::Update() {
    if (!isTimer)
        return;
    timeNow = Time_() - offsetTime;
    now = timeNow - timeStart;
    // Callbacks run from copies: a callback may start a new run with other callbacks.
    if (updateEvent) {
        UpdateEvent progress = updateEvent;
        // A duration of zero or less reports full progress instead of dividing by it.
        progress(timeTarget > 0 ? std::clamp(now / timeTarget, 0.0f, 1.0f) : 1.0f);
    }
    // The comparison is strict: a run exactly at its target waits for the next update.
    if (now > timeTarget) {
        if (onCompleted) {
            CompleteEvent done = onCompleted;
            done();
        }
        if (isRepeate)
            reStartTimer();
        else
            destory();
    }
}

void Timer::pauseTimer() {
    if (isEnd) {
        if (isLog)
            engine::LogWarning("计时已经结束！");
        return;
    }
    // A second pause returns here, keeping the first _pauseTime so the whole gap is counted.
    if (!isTimer)
        return;
    isTimer = false;
    _pauseTime = Time_();
}

void Timer::connitueTimer() {
    if (isEnd) {
        if (isLog)
            engine::LogWarning("计时已经结束！请从新计时！");
        return;
    }
    if (isTimer)
        return;
    // Paused at 20 and resumed at 23 adds 3 to the offset, and elapsed time carries on from where
    // it stopped.
    offsetTime += Time_() - _pauseTime;
    isTimer = true;
}

// Clears the paused time along with the start, or old pauses would be subtracted from the new run.
// The isTimer and isEnd flags are untouched, so this does not revive an ended timer.
void Timer::reStartTimer() {
    offsetTime = 0;
    timeStart = Time_();
}

void Timer::destory() {
    // Once isEnd is set, pausing and continuing are refused until startTiming clears it.
    isEnd = true;
    isTimer = false;
    if (isDestory)
        node().Destroy();
}

void Timer::changeTargetTime(float time_) {
    timeTarget += time_;
}

float Timer::GetLeftTime() const {
    // The upper bound is kept at zero or more because changeTargetTime can make the target
    // negative, and std::clamp needs ordered bounds.
    return std::clamp(timeTarget - now, 0.0f, std::max(timeTarget, 0.0f));
}

void Timer::OnPauseGame() {
    PauseBehaviour::OnPauseGame();
    pauseTimer();
}

void Timer::OnResumeGame() {
    PauseBehaviour::OnResumeGame();
    connitueTimer();
}

void Timer::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus)
        pauseTimer();
    else
        connitueTimer();
}

}  // namespace OstraLib
