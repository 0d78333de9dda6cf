// The accumulating clock's steps.
#include "services/timing.h"

namespace OstraLib {

void Timing::ResetTiming() {
    _currTime = FrameClock();
    _startTiming = false;
}

void Timing::RestartTiming() {
    _currTime = FrameClock();
    _startTiming = true;
}

// An overshoot is cut back: at 9.9 s of 10, a delta of 0.3 saves 10.2 first and then 10, so the
// last save sees the end time itself. Later calls repeat this while the clock runs.
void Timing::UpdateTiming(float deltaTime) {
    if (!_startTiming)
        return;
    _currTime.Add(deltaTime);
    SaveTiming.Invoke();
    if (_currTime.Seconds() >= _endTime) {
        _currTime = FrameClock(_endTime);
        SaveTiming.Invoke();
        TimingHandler.Invoke();
    }
}

void Timing::TickTiming(int targetFrameRate) {
    if (!_startTiming)
        return;
    _currTime.Tick(targetFrameRate);
    SaveTiming.Invoke();
    TimingHandler.Invoke();
}

}  // namespace OstraLib
