// Tween and sequence handles, and how a tween or sequence moves through its time.
#include <algorithm>

#include "engine/tween/tween_state.h"

namespace engine {

// Handles write straight into a shared State, and Sequence lays child states out on a timeline
// sorted by start time. AdvanceTo takes an absolute time, moves the values and queues callbacks
// for the caller to run later; a sequence passes its own time on to its steps. CompleteNow jumps
// to the end and runs callbacks on the spot, while MarkKilled stops without running them.
Tween::Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}

Tween& Tween::SetEase(Ease ease) {
    state_->ease = ease;
    return *this;
}
// Set it before adding the tween to a sequence: AddStep reads the delay once to work out the
// length.
Tween& Tween::SetDelay(float seconds) {
    state_->delay = std::max(0.0f, seconds);
    return *this;
}
// Has no effect on a step, which runs on its sequence's time.
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    state_->unscaled = ignoreTimeScale;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    state_->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (complete)
        state_->CompleteNow();
    else
        state_->MarkKilled();
}
bool Tween::active() const {
    return state_->live();
}
float Tween::duration() const {
    return state_->duration;
}
const Node* Tween::target() const {
    return state_->target;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // Taken before AddStep lengthens the sequence, so a Join starts beside this step: Append 1 s,
    // Join 2 s, and the next Append starts at 2.
    state_->lastStepAt = state_->duration;
    state_->AddStep(state_->duration, tween);
    return *this;
}
Sequence& Sequence::Join(const TweenPtr& tween) {
    state_->AddStep(state_->lastStepAt, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    state_->lastStepAt = state_->duration;
    state_->duration += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    state_->lastStepAt = state_->duration;
    state_->AddStep(state_->duration, nullptr, std::move(callback));
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    state_->AddStep(std::max(0.0f, atSeconds), tween);
    return *this;
}

void Tween::State::AddStep(float at, const TweenPtr& tween, std::function<void()> call) {
    std::shared_ptr<State> child = tween ? tween->state() : nullptr;
    if (child) {
        // Keeps the manager's Update from advancing it a second time.
        child->inSequence = true;
        duration = std::max(duration, at + child->delay + child->duration);
    }
    // Goes after steps with an equal start, so those run in the order they were added.
    auto pos = std::upper_bound(steps.begin(), steps.end(), at,
                                [](float t, const Step& step) { return t < step.at; });
    steps.insert(pos, Step{at, std::move(child), std::move(call)});
}

void Tween::State::AdvanceTo(double time, CallQueue& calls) {
    if (!live())
        return;
    elapsed = time;
    if (!started) {
        if (elapsed < delay - kTweenTimeEpsilon)
            return;
        // begin reads the start value after the delay, so changes made while waiting count.
        started = true;
        if (begin)
            begin();
    }
    double local = std::max(0.0, elapsed - delay);
    // A zero duration is last at once, which keeps it from the division below.
    bool last = local >= duration - kTweenTimeEpsilon;
    if (isSequence) {
        // In start order, so a step that starts as another ends reads the value the other just wrote.
        double at = last ? duration : local;
        for (Step& step : steps) {
            if (step.done || at < step.at - kTweenTimeEpsilon)
                continue;
            // The sequence is the owner, so killing it drops the queued call.
            if (step.call)
                calls.push_back({shared_from_this(), step.call});
            else
                step.tween->AdvanceTo(at - step.at, calls);
            // A tween killed on its own counts as done too.
            step.done = !step.tween || !step.tween->live();
        }
    } else if (last) {
        finish();
    } else {
        float t = static_cast<float>(local / duration);
        apply(t, Evaluate(ease, t));
    }
    if (onUpdate)
        calls.push_back({shared_from_this(), onUpdate});
    if (last) {
        // Not marked killed, since Update skips calls whose owner is killed and onComplete must
        // still run.
        finished = true;
        if (onComplete)
            calls.push_back({shared_from_this(), onComplete});
    }
}

void Tween::State::CompleteNow() {
    if (!live())
        return;
    auto keep = shared_from_this();  // a callback may drop the last handle
    // An unstarted tween needs begin too: a shake's finish writes back the home that begin read.
    if (!started) {
        started = true;
        if (begin)
            begin();
    }
    if (isSequence) {
        // By index, copying the step: a callback may add steps to this sequence.
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].done)
                continue;
            // Marked before it runs, so a callback that completes this sequence again does not
            // repeat it.
            steps[i].done = true;
            Step step = steps[i];
            if (step.call)
                step.call();
            else
                step.tween->CompleteNow();
            if (!live())
                return;  // a step's callback killed the sequence
        }
    } else {
        finish();
    }
    finished = true;
    killed = true;  // drops callbacks already queued this frame
    if (onComplete)
        onComplete();
}

void Tween::State::MarkKilled() {
    // Tests killed, not live(): a finished tween can still be marked, which drops its queued
    // completion.
    if (killed)
        return;
    killed = true;
    for (Step& step : steps)
        if (step.tween)
            step.tween->MarkKilled();
}

}  // namespace engine
