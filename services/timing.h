// The plain accumulating clock, stepped by its owner one frame or one delta at a time, with multicast
// callbacks for ticks and for every change of its time.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "services/frame_clock.h"

namespace OstraLib {

// An ordered list of callbacks. Add answers a token, the only way to remove that callback again (callbacks
// cannot be compared). Invoke runs the list as it was when the call began, so a callback may add or remove
// callbacks, itself included, without disturbing the current round.
template <class... Args>
class Multicast {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    // False when the token is unknown or was already removed.
    bool Remove(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == token) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    void Invoke(Args... args) const {
        auto round = handlers_;
        for (auto& entry : round)
            entry.second(args...);
    }
    bool empty() const { return handlers_.empty(); }

  private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

// One frame at the target rate, whatever the frame really took; a rate of zero or less counts as 60.
inline float NominalFrameSeconds(int targetFrameRate) {
    return 1.0f / static_cast<float>(targetFrameRate > 0 ? targetFrameRate : 60);
}

class Timing {
  public:
    using TimingListener = std::function<void()>;  // a tick, or the end time reached
    using SetTiming = std::function<void()>;       // the time changed; owners save it from here
    using HandlerToken = Multicast<>::Token;

    // The nominal frame rate of TickTiming when none is given; the game's target frame rate.
    static constexpr int kDefaultFrameRate = 60;

    // Time 0, stopped. Without an end time UpdateTiming holds the time at 0; TickTiming has no end.
    Timing() = default;
    // Time 0, stopped, ending at `second`.
    explicit Timing(float second) : _endTime(second) {}

    float CurrTime() const { return _currTime.Seconds(); }
    // Sets the time without running any callback.
    void CurrTime(float value) { _currTime = FrameClock(value); }

    void BeginTiming() { _startTiming = true; }
    void ContinueTiming() { _startTiming = true; }
    void StopTiming() { _startTiming = false; }
    void PauseTiming() { _startTiming = false; }
    void ResetTiming();
    void RestartTiming();
    bool IfTimingPause() const { return !_startTiming; }
    void ResetEndTime(float newEndTime) { _endTime = newEndTime; }

    // While running: adds deltaTime and runs the save callbacks; once the end time is reached, holds the
    // time there, runs the save callbacks again and then the tick callbacks. It keeps running.
    void UpdateTiming(float deltaTime);
    // One frame: while running, adds 1 / targetFrameRate seconds whatever the real frame took (counted as a
    // whole frame, so 60 ticks at 60 are exactly one second), runs the save
    // callbacks, then the tick callbacks. It never stops by itself. Callers pass the engine's
    // Clock::targetFrameRate; a rate of zero or less counts as kDefaultFrameRate.
    void TickTiming(int targetFrameRate = kDefaultFrameRate);

    HandlerToken add_TimingHandler(TimingListener handler) { return TimingHandler.Add(std::move(handler)); }
    bool remove_TimingHandler(HandlerToken token) { return TimingHandler.Remove(token); }
    HandlerToken add_SaveTiming(SetTiming handler) { return SaveTiming.Add(std::move(handler)); }
    bool remove_SaveTiming(HandlerToken token) { return SaveTiming.Remove(token); }

    Multicast<> TimingHandler;
    Multicast<> SaveTiming;

    // A period noted by the owner alongside the clock; the clock itself never reads it.
    float _timePeriod = 0;

  private:
    bool _startTiming = false;
    FrameClock _currTime;
    float _endTime = 0;
};

}  // namespace OstraLib
