// The routine runner: starts routines, resumes each whose wait is over once per frame, and stops them.
#include "engine/routine/routine_runner.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Slack when comparing elapsed time with a wait: 11 frames of 1/60 s must end a wait of 0.18 s, and 15
// frames one of 0.25 s even if their sum rounds just below it.
constexpr double kWaitEpsilon = 1e-5;

Routine CallLater(float seconds, bool unscaled, std::function<void()> fn) {
    if (unscaled)
        co_await WaitSecondsRealtime{seconds};
    else
        co_await WaitSeconds{seconds};
    fn();
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// Waits are measured against time sampled once per frame, in double precision: the clock hands out
// floats, which after an hour of play are too coarse for the wait slack. Summing the frames' float deltas
// in a double gives exactly the clock's own running total. No wait ends in the frame it began.
struct RoutineRunner::Impl {
    struct Entry {
        RoutineId id;
        const Node* owner;
        routine_detail::Handle root;
        bool stopped = false;
        bool busy = false;  // its code is on the stack, so its frames must outlive the call
        double waitTime = 0;
        double waitUnscaled = 0;
        int64_t waitFrame = 0;
    };

    explicit Impl(const Clock& c)
        : clock(c), time(c.time()), unscaled(c.unscaledTime()), frame(c.frameCount()) {}

    const Clock& clock;
    double time;
    double unscaled;
    int64_t frame;
    std::vector<Entry> entries;  // in start order; indices stay valid until Update sweeps
    RoutineId nextId = 1;

    void Sync() {
        int64_t now = clock.frameCount();
        if (now == frame)
            return;
        if (now == frame + 1) {
            time += clock.deltaTime();
            unscaled += clock.unscaledDeltaTime();
        } else {  // frames went by unseen: take the clock's word
            time = clock.time();
            unscaled = clock.unscaledTime();
        }
        frame = now;
    }

    // Entries are looked up by index again after any user code: it may start routines and so move them.
    void Destroy(size_t i) {
        entries[i].stopped = true;
        if (entries[i].busy)
            return;  // destroyed once its code returns
        if (auto h = std::exchange(entries[i].root, {}))
            h.destroy();
    }

    void Fail(size_t i, const std::exception_ptr& error) {
        LogError("routine {} ended by an exception: {}", entries[i].id, Describe(error));
        Destroy(i);
    }

    void Resume(size_t i) {
        routine_detail::Handle root = entries[i].root;
        entries[i].busy = true;
        root.promise().leaf.resume();
        entries[i].busy = false;
        if (root.done()) {
            if (root.promise().error)
                return Fail(i, root.promise().error);
            return Destroy(i);
        }
        if (entries[i].stopped)
            return Destroy(i);
        entries[i].waitTime = time;
        entries[i].waitUnscaled = unscaled;
        entries[i].waitFrame = frame;
    }

    bool Ready(size_t i) {
        Entry& e = entries[i];
        if (frame == e.waitFrame)
            return false;
        const routine_detail::Wait& wait = e.root.promise().leaf.promise().wait;
        if (auto* w = std::get_if<WaitSeconds>(&wait))
            return time - e.waitTime >= w->seconds - kWaitEpsilon;
        if (auto* w = std::get_if<WaitSecondsRealtime>(&wait))
            return unscaled - e.waitUnscaled >= w->seconds - kWaitEpsilon;
        if (auto* w = std::get_if<WaitFrames>(&wait))
            return frame - e.waitFrame >= w->frames;
        if (auto* w = std::get_if<WaitUntil>(&wait))
            return Check(i, w->condition);
        return true;
    }

    // The condition lives in the routine's frame, which must survive the routine stopping itself in it.
    bool Check(size_t i, const std::function<bool()>& condition) {
        if (!condition)
            return true;
        entries[i].busy = true;
        bool met = false;
        std::exception_ptr error;
        try {
            met = condition();
        } catch (...) {
            error = std::current_exception();
        }
        entries[i].busy = false;
        if (error)
            Fail(i, error);
        if (entries[i].stopped) {
            Destroy(i);
            return false;
        }
        return met;
    }

    void StopWhere(auto&& match) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (!entries[i].stopped && match(entries[i]))
                Destroy(i);
    }
};

RoutineRunner::RoutineRunner(const Clock& clock) : impl_(std::make_unique<Impl>(clock)) {}
RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineId RoutineRunner::Start(Routine routine, const Node* owner) {
    routine_detail::Handle h = routine.Release();
    if (!h)
        return 0;
    impl_->Sync();
    RoutineId id = impl_->nextId++;
    impl_->entries.push_back({id, owner, h});
    impl_->Resume(impl_->entries.size() - 1);
    return id;
}

RoutineId RoutineRunner::DelayedCall(float seconds, std::function<void()> fn, const Node* owner,
                                     bool unscaled) {
    return Start(CallLater(seconds, unscaled, std::move(fn)), owner);
}

void RoutineRunner::Stop(RoutineId id) {
    impl_->StopWhere([id](const Impl::Entry& e) { return e.id == id; });
}

void RoutineRunner::StopAll(const Node* owner) {
    if (!owner)
        return;
    impl_->StopWhere([owner](const Impl::Entry& e) { return e.owner == owner; });
}

void RoutineRunner::StopAll(const std::function<bool(const Node*)>& spare) {
    impl_->StopWhere([&](const Impl::Entry& e) { return !spare || !e.owner || !spare(e.owner); });
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    for (const auto& e : impl_->entries)
        if (e.id == id)
            return !e.stopped;
    return false;
}

size_t RoutineRunner::count() const {
    size_t n = 0;
    for (const auto& e : impl_->entries)
        n += e.stopped ? 0 : 1;
    return n;
}

float RoutineRunner::SecondsUntilDue() const {
    // Measured from the time of the last Update, which is what the waits are compared with.
    double due = 1e9;
    for (const Impl::Entry& e : impl_->entries) {
        if (e.stopped || !e.root)
            continue;
        const routine_detail::Wait& wait = e.root.promise().leaf.promise().wait;
        if (auto* w = std::get_if<WaitSeconds>(&wait)) {
            double left = w->seconds - kWaitEpsilon - (impl_->time - e.waitTime);
            float scale = impl_->clock.timeScale;
            due = std::min(due, scale > 0 ? left / scale : 1e9);
        } else if (auto* r = std::get_if<WaitSecondsRealtime>(&wait)) {
            due = std::min(due, r->seconds - kWaitEpsilon - (impl_->unscaled - e.waitUnscaled));
        } else {
            return 0;
        }
    }
    return static_cast<float>(std::max(due, 0.0));
}

void RoutineRunner::Update() {
    impl_->Sync();
    // Routines started from here on first run in the next Update.
    size_t n = impl_->entries.size();
    for (size_t i = 0; i < n; ++i)
        if (!impl_->entries[i].stopped && impl_->Ready(i))
            impl_->Resume(i);
    std::erase_if(impl_->entries, [](const Impl::Entry& e) { return e.stopped && !e.root; });
}

}  // namespace engine
