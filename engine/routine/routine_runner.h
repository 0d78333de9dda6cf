// Resumable routines as C++20 coroutines, and delayed calls, resumed once per frame by the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

class Node;

// What a routine waits for; co_await one of these inside a Routine. No wait ends in the frame it began;
// after that the runner checks it once per Update. A wait of t seconds begun at clock time t0 ends in the
// first Update where time - t0 >= t - 1e-5 (the slack absorbs float sums of frame deltas, so 0.18 s at
// 60 fps ends after exactly 11 frames); time is sampled once per frame in double precision.
struct WaitSeconds {  // scaled game time
    float seconds;
};
struct WaitSecondsRealtime {  // unscaled time
    float seconds;
};
struct WaitFrames {  // 1: the next frame
    int frames = 1;
};
struct WaitUntil {  // asked once per Update
    std::function<bool()> condition;
};

// The coroutine type: `Routine Foo() { co_await WaitSeconds{0.5f}; ... }`. A routine may also
// co_await another Routine, which then starts at once and runs to its end first; the awaiting one goes on
// in the same Update, and an exception escaping the inner one is thrown at the co_await.
class Routine;

using RoutineId = uint64_t;

class RoutineRunner {
  public:
    explicit RoutineRunner(const Clock& clock);
    ~RoutineRunner();

    // Runs the routine at once up to its first wait, then resumes it in later frames. Bound to owner
    // (optional): it stops when the owner is destroyed. An exception escaping it is logged and ends it.
    RoutineId Start(Routine routine, const Node* owner = nullptr);
    // Calls fn once `seconds` have passed (scaled unless unscaled), like a routine that waits then calls.
    RoutineId DelayedCall(float seconds, std::function<void()> fn, const Node* owner = nullptr,
                          bool unscaled = false);
    // Destroy the routines' frames, nested ones included. A routine stopping itself runs on to its next
    // wait, and its frames go then.
    void Stop(RoutineId id);
    void StopAll(const Node* owner);  // a null owner stops nothing
    // Stops every routine but those owned by a node that spare (optional) answers true for.
    void StopAll(const std::function<bool(const Node*)>& spare = {});
    bool IsRunning(RoutineId id) const;
    size_t count() const;
    // Seconds of real time until the first wait ends (at the current time scale); 0 when a routine waits
    // for frames or a condition, which are checked every frame.
    float SecondsUntilDue() const;

    // Resumes every routine whose wait is over, in the order they were started.
    void Update();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#include "engine/routine/routine.h"
