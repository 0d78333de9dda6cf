// The accumulating clock's steps.
#include "services/timing.h"

namespace OstraLib {

void Timing::ResetTiming() {
    _currTime = 0;
    _startTiming = false;
}

void Timing::RestartTiming() {
    _currTime = 0;
    _startTiming = true;
}

void Timing::UpdateTiming(float deltaTime) {
    if (!_startTiming)
        return;
    _currTime += deltaTime;
    SaveTiming.Invoke();
    // With an end time of 10 and a clock at 9.9, a step of 0.3 saves 10.2 first and then 10.
    // Unless it is stopped or reset, the next update overshoots and repeats all three rounds.
    if (_currTime >= _endTime) {
        _currTime = _endTime;
        SaveTiming.Invoke();
        TimingHandler.Invoke();
    }
}

void Timing::TickTiming(int targetFrameRate) {
    if (!_startTiming)
        return;
    _currTime += NominalFrameSeconds(targetFrameRate);
    SaveTiming.Invoke();
    TimingHandler.Invoke();
}

}  // namespace OstraLib
