// Routines on a hand-stepped clock: waits, nesting, order, stopping, delayed calls and failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/routine/routine_runner.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Sets a flag when the frame holding it is destroyed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The wait is taken by value and so lives in the coroutine frame. The flag is only pointed to and
// must outlive the routine.
template <class W>
Routine AfterWait(W wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

// Ends only by being destroyed, which the guard then reports.
Routine Forever(bool* destroyed) {
    Guard guard{destroyed};
    co_await WaitUntil{[] { return false; }};
}

// The name is a copy held in the coroutine frame, since it is read again after the wait, when the
// caller's string may be gone.
Routine Noted(Log* log, std::string name, int frames) {
    log->push_back(name + " begins");
    co_await WaitFrames{frames};
    log->push_back(name + " ends");
}

class RoutineTest : public ::testing::Test {
  protected:
    // The clock moves first, because the runner judges the waits by the time and frame number of
    // that same clock.
    void Frame(float dt = 1 / 60.0f) {
        clock.Advance(dt);
        runner.Update();
    }
    // Frames stepped until `flag` is set; -1 if it stays unset for `limit` frames.
    int FramesUntil(const bool& flag, float dt = 1 / 60.0f, int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            // A frame is stepped before the flag is looked at, so the smallest result is 1, even
            // for a flag that was already set.
            Frame(dt);
            if (flag)
                return frames;
        }
        return -1;
    }

    Clock clock;
    RoutineRunner runner{clock};
    Log log;
};

// The first part of the body runs inside Start, before any Update. A routine that ends leaves the
// count in the same Update.
TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    RoutineId id = runner.Start(Noted(&log, "r", 1));
    EXPECT_EQ(log, (Log{"r begins"}));
    EXPECT_TRUE(runner.IsRunning(id));
    EXPECT_EQ(runner.count(), 1u);
    Frame();
    EXPECT_EQ(log, (Log{"r begins", "r ends"}));
    EXPECT_FALSE(runner.IsRunning(id));
    EXPECT_EQ(runner.count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsEndsInTheFirstFrameItsTimeIsUp) {
    struct Case {
        float seconds;
        float dt;
        int frames;
    };
    // 3 x 0.1f and 3 x 0.05f sum to just under 0.3f and 0.15f.
    const Case cases[] = {{0.18f, 1 / 60.0f, 11}, {0.25f, 1 / 60.0f, 15}, {0.3f, 0.1f, 3},
                          {0.15f, 0.05f, 3},      {0.0f, 1 / 60.0f, 1},   {1.0f, 0.3f, 4}};
    // A wait of 0.18 s needs 11 frames of 1/60 s, as 10 give only 0.167 s, and 1 s in steps of 0.3
    // s needs 4. A wait of zero still takes one frame.
    for (const Case& c : cases) {
        Clock caseClock;
        RoutineRunner caseRunner(caseClock);
        caseClock.Advance(c.dt);  // started mid-game, as a behaviour would
        bool done = false;
        caseRunner.Start(AfterWait(WaitSeconds{c.seconds}, &done));
        int frames = 0;
        // The cap turns a wait that never ends into a failed comparison instead of a hanging test.
        while (!done && frames < 100) {
            caseClock.Advance(c.dt);
            caseRunner.Update();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.seconds << " s in frames of " << c.dt;
    }
}

TEST_F(RoutineTest, WaitsStayFrameExactAfterAnHourOfPlay) {
    for (int i = 0; i < 60 * 60 * 60; ++i)
        clock.Advance(1 / 60.0f);
    // One wait of 0.1 s (6 frames) begun in each of 60 frames: float clock times this late are too coarse
    // to tell 6 frames from 0.1 s.
    std::vector<bool> done(60);
    std::vector<int64_t> begun(60), ended(60);
    for (int frame = 0; frame < 80; ++frame) {
        // The step comes before this frame's new wait is started, so a wait is first looked at in
        // the frame after the one it began in.
        Frame();
        for (size_t i = 0; i < done.size(); ++i)
            if (done[i] && !ended[i])
                ended[i] = clock.frameCount();
        if (frame < 60) {
            begun[frame] = clock.frameCount();
            // The routine gets the vector and an index because the elements of a vector<bool> are
            // packed bits that no bool pointer can point to.
            runner.Start([](std::vector<bool>* flags, size_t i) -> Routine {
                co_await WaitSeconds{0.1f};
                (*flags)[i] = true;
            }(&done, static_cast<size_t>(frame)));
        }
    }
    for (size_t i = 0; i < done.size(); ++i)
        EXPECT_EQ(ended[i] - begun[i], 6) << "wait " << i;
}

// With the time scale at 0 only the realtime wait moves on, ending after 6 frames. At 0.5 each
// frame adds 1/120 s, so the scaled wait needs 12 frames for its 0.1 s; the frozen frames before
// count for nothing.
TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    bool scaled = false, realtime = false;
    runner.Start(AfterWait(WaitSeconds{0.1f}, &scaled));
    runner.Start(AfterWait(WaitSecondsRealtime{0.1f}, &realtime));
    clock.timeScale = 0;
    EXPECT_EQ(FramesUntil(realtime), 6);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FALSE(scaled);
    clock.timeScale = 0.5f;
    EXPECT_EQ(FramesUntil(scaled), 12);
}

// An Update in the frame where the wait began never ends it, so a wait of 0 frames behaves like a
// wait of 1.
TEST_F(RoutineTest, WaitFramesCountsFramesFromTheOneItBeganIn) {
    struct Case {
        int frames;
        int expected;
    };
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}}) {
        bool done = false;
        clock.Advance(1 / 60.0f);
        runner.Start(AfterWait(WaitFrames{c.frames}, &done));
        runner.Update();  // this frame's routine step: the wait began in this frame
        EXPECT_FALSE(done);
        EXPECT_EQ(FramesUntil(done), c.expected) << c.frames << " frames";
    }
}

TEST_F(RoutineTest, WaitUntilAsksOncePerUpdate) {
    int asked = 0;
    bool ready = false, done = false;
    runner.Start(AfterWait(WaitUntil{[&] {
                               ++asked;
                               return ready;
                           }},
                           &done));
    // Start only reaches the wait. The condition is first asked in the next Update.
    EXPECT_EQ(asked, 0);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(done);
    ready = true;
    Frame();
    EXPECT_TRUE(done);
    // A further frame shows that a condition that has held is not asked again.
    Frame();
    EXPECT_EQ(asked, 4);
}

// Awaiting a Routine runs it at once up to its own first wait. When it ends, this one goes on in
// the same Update without losing a frame.
Routine Middle(Log* log) {
    log->push_back("middle begins");
    co_await Noted(log, "inner", 2);
    log->push_back("middle waits");
    co_await WaitSeconds{1 / 60.0f};
    log->push_back("middle ends");
}

Routine Outer(Log* log) {
    log->push_back("outer begins");
    co_await Middle(log);
    log->push_back("outer waits");
    co_await WaitFrames{1};
    log->push_back("outer ends");
}

// Inner's two frames end in frame 2, where middle begins its wait of one frame. In frame 3 middle
// ends and outer begins its own wait, which ends in frame 4. The whole chain runs under the single
// id that Start returned.
TEST_F(RoutineTest, AwaitedRoutinesRunToTheirEndBeforeTheAwaitingOneGoesOn) {
    RoutineId id = runner.Start(Outer(&log));
    EXPECT_EQ(log, (Log{"outer begins", "middle begins", "inner begins"}));
    Frame();
    EXPECT_EQ(log.size(), 3u);
    Frame();
    EXPECT_EQ(log, (Log{"outer begins", "middle begins", "inner begins", "inner ends", "middle waits"}));
    Frame();
    EXPECT_EQ(log.back(), "outer waits");
    EXPECT_TRUE(runner.IsRunning(id));
    Frame();
    EXPECT_EQ(log.back(), "outer ends");
    EXPECT_FALSE(runner.IsRunning(id));
}

// With 0 the wait is skipped and the exception is thrown while Start is still running the body.
Routine Throws(int framesFirst) {
    if (framesFirst > 0)
        co_await WaitFrames{framesFirst};
    throw std::runtime_error("boom");
}

Routine Catches(Log* log) {
    try {
        co_await Throws(1);
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // C++ allows no co_await inside a catch handler, so the wait follows it. It also shows that
    // the routine can still be suspended and resumed after the exception.
    co_await WaitFrames{1};
    log->push_back("goes on");
}

// Collects the error lines in place of the usual log sink. The replacement captures this fixture,
// so TearDown has to put the previous sink back before the fixture is gone.
class RoutineFailureTest : public RoutineTest {
  protected:
    void SetUp() override {
        previous = SetLogSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override { SetLogSink(previous); }

    LogSink previous;
    std::vector<std::string> errors;
};

// A caught exception must leave no error in the log. Frame 1 throws and catches, frame 2 ends the
// wait, and the third frame is spare.
TEST_F(RoutineFailureTest, ExceptionOfAnAwaitedRoutineReachesTheAwaitingOne) {
    runner.Start(Catches(&log));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(log, (Log{"caught boom", "goes on"}));
    EXPECT_TRUE(errors.empty());
}

// Has no handler, so the exception passes through two coroutine frames before it reaches the
// runner.
Routine Rethrows() {
    co_await Throws(1);
}

TEST_F(RoutineFailureTest, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    bool neverSet = false, survivorDone = false;
    // Start itself does not throw: it logs the error and returns the id of a routine that has
    // already ended.
    RoutineId atOnce = runner.Start(Throws(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_FALSE(runner.IsRunning(atOnce));

    RoutineId later = runner.Start(Throws(2));
    RoutineId nested = runner.Start(Rethrows());
    RoutineId asking =
        runner.Start(AfterWait(WaitUntil{[]() -> bool { throw std::logic_error("bad ask"); }}, &neverSet));
    runner.Start(AfterWait(WaitFrames{4}, &survivorDone));
    // Frame 1 logs the nested throw and then the throwing condition, in start order; frame 2 logs
    // the later throw. With the one from Start that makes four errors, "bad ask" at index 2. The
    // survivor ends in frame 4, so the failures did not disturb the Updates it needed.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(runner.IsRunning(later) || runner.IsRunning(nested) || runner.IsRunning(asking));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[2].find("bad ask"), std::string::npos);
    EXPECT_TRUE(survivorDone);
    EXPECT_FALSE(neverSet);
}

Routine GuardedInner(bool* destroyed) {
    Guard guard{destroyed};
    co_await WaitUntil{[] { return false; }};
}

// Two coroutine frames with a guard in each, so a test can see that stopping the outer routine
// also destroys the one it awaits.
Routine GuardedOuter(bool* outerDestroyed, bool* innerDestroyed) {
    Guard guard{outerDestroyed};
    co_await GuardedInner(innerDestroyed);
}

TEST_F(RoutineTest, StoppingDestroysEveryFrameOfTheRoutine) {
    const Node* owner = reinterpret_cast<const Node*>(&log);  // only compared, never touched
    bool outer[3] = {}, inner[3] = {};
    RoutineId byId = runner.Start(GuardedOuter(&outer[0], &inner[0]));
    runner.Start(GuardedOuter(&outer[1], &inner[1]), owner);
    {
        // The runner goes out of scope with its routine still waiting, and its destruction must
        // destroy both frames.
        RoutineRunner scoped(clock);
        scoped.Start(GuardedOuter(&outer[2], &inner[2]));
    }
    Frame();
    runner.Stop(byId);
    EXPECT_TRUE(outer[0] && inner[0]);
    // Stopping by id must leave the other routine alone, although it runs the same code.
    EXPECT_FALSE(outer[1] || inner[1]);
    runner.StopAll(owner);
    EXPECT_TRUE(outer[1] && inner[1]);
    EXPECT_TRUE(outer[2] && inner[2]);
    EXPECT_EQ(runner.count(), 0u);
}

// Calling a coroutine function only creates the routine. The body begins in Start, so dropping the
// object destroys a frame that never ran.
TEST_F(RoutineTest, RoutineDroppedUnstartedNeverRuns) {
    bool ran = false;
    { Routine unused = AfterWait(WaitFrames{0}, &ran); }
    Frame();
    EXPECT_FALSE(ran);
}

// The id comes as a pointer because it is known only once Start has returned. The first wait puts
// the read after that moment.
Routine StopsItself(RoutineRunner* runner, const RoutineId* self, Log* log, bool* destroyed) {
    Guard guard{destroyed};
    co_await WaitFrames{1};
    log->push_back("stopping");
    // A running coroutine must not be destroyed, so Stop can only mark it here. The runner
    // destroys the frame once it suspends at the next wait.
    runner->Stop(*self);
    log->push_back("runs on to its wait");
    co_await WaitFrames{1};
    log->push_back("never");
}

TEST_F(RoutineTest, StopFromInsideTakesEffectAtTheNextWait) {
    RoutineId id = 0;
    bool destroyed = false;
    id = runner.Start(StopsItself(&runner, &id, &log, &destroyed));
    Frame();
    // The frame is destroyed in the same Update in which the stop was asked for, without waiting
    // for the second wait to end.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(runner.IsRunning(id));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(log, (Log{"stopping", "runs on to its wait"}));
}

// The awaited routine runs under the id of the outer one, so stopping that id from inside ends
// both, and the outer never resumes after its co_await.
TEST_F(RoutineTest, StopFromInsideAnAwaitedRoutine) {
    RoutineId id = 0;
    bool destroyed = false;
    id = runner.Start([](RoutineRunner* r, const RoutineId* self, Log* l, bool* d) -> Routine {
        co_await StopsItself(r, self, l, d);
        l->push_back("never either");
    }(&runner, &id, &log, &destroyed));
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (Log{"stopping", "runs on to its wait"}));
}

// Both waits end in the same frame and the earlier routine runs first. Its Stop must hold even
// though the later one is already due, hence the empty log.
TEST_F(RoutineTest, RoutineStoppedByAnEarlierOneInTheSameUpdateDoesNotRun) {
    bool laterDestroyed = false;
    RoutineId later = 0;
    runner.Start([](RoutineRunner* r, const RoutineId* victim) -> Routine {
        co_await WaitFrames{1};
        r->Stop(*victim);
    }(&runner, &later));
    later = runner.Start(StopsItself(&runner, &later, &log, &laterDestroyed));
    Frame();
    EXPECT_TRUE(laterDestroyed);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runner.count(), 0u);
}

// The caller stands between two others in start order, so the stop has to reach routines on both
// sides of it. The caller itself still runs on to its next wait.
TEST_F(RoutineTest, StopAllFromInsideARoutineStopsEveryRoutine) {
    bool destroyed[2] = {};
    runner.Start(Forever(&destroyed[0]));
    runner.Start([](RoutineRunner* r, Log* l) -> Routine {
        co_await WaitFrames{1};
        r->StopAll();
        l->push_back("after StopAll");
        co_await WaitFrames{1};
        l->push_back("never");
    }(&runner, &log));
    runner.Start(Forever(&destroyed[1]));
    Frame();
    Frame();
    EXPECT_TRUE(destroyed[0] && destroyed[1]);
    EXPECT_EQ(log, (Log{"after StopAll"}));
    EXPECT_EQ(runner.count(), 0u);
}

// Three kinds of wait all end in frame 2. The order of starting decides who resumes first, not the
// kind of wait.
TEST_F(RoutineTest, RoutinesWhoseWaitsEndTogetherResumeInStartOrder) {
    runner.Start(Noted(&log, "first", 2));
    runner.Start([](Log* l) -> Routine {
        co_await WaitSeconds{2 / 60.0f};
        l->push_back("second ends");
    }(&log));
    runner.Start([](Log* l, const Clock* c) -> Routine {
        co_await WaitUntil{[c] { return c->frameCount() >= 2; }};
        l->push_back("third ends");
    }(&log, &clock));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"first begins", "first ends", "second ends", "third ends"}));
}

// The new routine's first part runs nested inside the one that starts it. Its condition is true
// from the beginning, yet it is not asked until the next Update, so one pass never resumes a
// routine it has just taken in.
TEST_F(RoutineTest, RoutineStartedDuringUpdateFirstWaitsForTheNextUpdate) {
    runner.Start([](RoutineRunner* r, Log* l) -> Routine {
        co_await WaitFrames{1};
        l->push_back("starting");
        r->Start([](Log* inner) -> Routine {
            inner->push_back("started at once");
            co_await WaitUntil{[] { return true; }};
            inner->push_back("resumed");
        }(l));
        l->push_back("started");
    }(&runner, &log));
    Frame();
    EXPECT_EQ(log, (Log{"starting", "started at once", "started"}));
    Frame();
    EXPECT_EQ(log.back(), "resumed");
}

TEST_F(RoutineTest, DelayedCallWaitsThenCallsUnlessStopped) {
    const Node* owner = reinterpret_cast<const Node*>(&log);  // only compared, never touched
    bool scaled = false, unscaled = false, byOwner = false, byId = false;
    runner.DelayedCall(0.18f, [&] { scaled = true; });
    runner.DelayedCall(
        0.1f, [&] { unscaled = true; }, nullptr, true);
    runner.DelayedCall(
        0.1f, [&] { byOwner = true; }, owner);
    RoutineId id = runner.DelayedCall(0.1f, [&] { byId = true; });
    // Both calls are stopped before their 0.1 s is up. Otherwise they would fire during the 11
    // frames at normal speed below.
    runner.StopAll(owner);
    runner.Stop(id);
    // The unscaled call goes on while time stands still. The scaled one gains nothing from those 6
    // frames and still needs its full 11 afterwards.
    clock.timeScale = 0;
    EXPECT_EQ(FramesUntil(unscaled), 6);
    clock.timeScale = 1;
    EXPECT_EQ(FramesUntil(scaled), 11);
    EXPECT_FALSE(byOwner || byId);
}

}  // namespace
}  // namespace engine
