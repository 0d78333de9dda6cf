// The inner state of a tween or sequence, shared by its handles and the manager, and its stepping.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_manager.h"

namespace engine {

// Slack when comparing summed frame deltas with a duration: 1/60 added 15 times may fall just short of
// 0.25, and a tween must not take an extra frame for it.
constexpr double kTweenTimeEpsilon = 1e-5;

// A user callback, run after every value of the Update is written; skipped if its owner was killed first.
struct PendingCall {
    std::shared_ptr<Tween::State> owner;
    std::function<void()> fn;
};
using CallQueue = std::vector<PendingCall>;

struct Tween::State : std::enable_shared_from_this<Tween::State> {
    const Node* target = nullptr;
    float duration = 0;  // a sequence's: the end of its last step
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // What a tween animates: read the start value, write the value at linear time t (eased: e), and
    // write the exact end value.
    std::function<void()> begin;
    std::function<void(float t, float e)> apply;
    std::function<void()> finish;

    // Sequences: steps sorted by start time, ties in the order they were added.
    struct Step {
        float at = 0;
        std::shared_ptr<State> tween;  // or else a callback
        std::function<void()> call;
        bool done = false;
    };
    bool isSequence = false;
    std::vector<Step> steps;
    float lastStepAt = 0;     // where Join puts a step
    bool inSequence = false;  // stepped by its sequence, not by the manager

    double elapsed = 0;  // since the tween was created, delay included
    bool started = false;
    bool finished = false;
    bool killed = false;

    bool live() const { return !killed && !finished; }
    // Moves to `time` seconds after creation; callbacks go to `calls`.
    void AdvanceTo(double time, CallQueue& calls);
    // Jumps to the end at once, running the callbacks on the way.
    void CompleteNow();
    void MarkKilled();
    // A tween, or else a callback, starting `at` seconds into the sequence.
    void AddStep(float at, const TweenPtr& tween, std::function<void()> call = nullptr);
};

}  // namespace engine
