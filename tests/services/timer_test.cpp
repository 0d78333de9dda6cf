// Tests of the countdown timer on the engine's virtual clock: strict completion, both clocks, background
// and game pauses, repeats, removal of its node and of its scene.
#include "services/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using OstraLib::Timer;

// dt 0.25 s is exact in binary, so elapsed times land exactly on the durations and strictness shows.
constexpr float kQuarter = 0.25f;
constexpr float kFrame = 1.0f / 60;

class TimerTest : public ::testing::Test {
  protected:
    // A timer counting its completions into `completions`.
    Timer& Start(float seconds, bool ignoreTimeScale = true, bool repeat = false, bool destroy = true,
                 std::string name = "TestTimer") {
        Timer& timer = Timer::createTimer(eng.scene(), std::move(name));
        timer.startTiming(
            seconds, [this] { ++completions; }, {}, ignoreTimeScale, repeat, destroy);
        return timer;
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            eng.Frame(dt);
    }
    // The number of the frame on which the first completion happens; 0 if none within `limit` frames.
    int FramesUntilCompleted(float dt, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            eng.Frame(dt);
            if (completions > 0)
                return frame;
        }
        return 0;
    }

    engine::Engine eng{engine::EngineConfig{}};
    int completions = 0;
};

// Completion needs elapsed time strictly greater than the duration: never on the frame that equals it.
TEST_F(TimerTest, CompletesOnTheFirstFrameStrictlyPastTheDuration) {
    struct Case {
        float seconds, dt;
        int frame;
    };
    for (const Case c : {Case{1.0f, kQuarter, 5}, Case{0.5f, 0.5f, 2}, Case{0.0f, kQuarter, 1},
                         Case{0.0f, kFrame, 1}, Case{0.75f, kQuarter, 4}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt);
        eng.LoadScene("Fresh");
        completions = 0;
        Start(c.seconds);
        EXPECT_EQ(FramesUntilCompleted(c.dt, 100), c.frame);
        Run(10, c.dt);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TimerTest, AOneShotRemovesItsNodeAtTheEndOfTheCompletingFrame) {
    Timer& timer = Start(0.5f, true, false, true, "AdUnlockTimer");
    engine::Node* node = eng.scene().Find("AdUnlockTimer");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), &eng.scene().root());
    EXPECT_EQ(node->Get<Timer>(), &timer);
    Run(2, kQuarter);
    EXPECT_NE(eng.scene().Find("AdUnlockTimer"), nullptr);
    Run(1, kQuarter);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(eng.scene().Find("AdUnlockTimer"), nullptr);
}

TEST_F(TimerTest, AKeptTimerEndsAndStaysEnded) {
    Timer& timer = Start(0.5f, true, false, false);
    Run(10, kQuarter);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(timer.isEnd);
    EXPECT_FALSE(timer.isTimer);
    EXPECT_EQ(timer.GetLeftTime(), 0.0f);
    EXPECT_NE(eng.scene().Find("TestTimer"), nullptr);
}

TEST_F(TimerTest, ARepeatingTimerStartsOverFromItsCompletion) {
    Timer& timer = Start(1.0f, true, true, true);
    std::vector<int> frames;
    for (int frame = 1; frame <= 16; ++frame) {
        int before = completions;
        eng.Frame(kQuarter);
        if (completions > before)
            frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{5, 10, 15}));
    EXPECT_FALSE(timer.isEnd);
    EXPECT_NE(eng.scene().Find("TestTimer"), nullptr);
}

TEST_F(TimerTest, AnUnscaledTimerIgnoresATimeScaleOfZero) {
    eng.clock.timeScale = 0;
    Start(0.5f, true, false, true, "Unscaled");
    int frame = FramesUntilCompleted(kFrame, 120);
    EXPECT_GE(frame, 30);
    EXPECT_LE(frame, 31);
    EXPECT_EQ(eng.clock.time(), 0.0f);
}

TEST_F(TimerTest, AScaledTimerFollowsTheTimeScale) {
    eng.clock.timeScale = 2;
    Start(1.0f, false);
    EXPECT_EQ(FramesUntilCompleted(kQuarter, 100), 3);

    eng.LoadScene("Frozen");
    eng.clock.timeScale = 0;
    completions = 0;
    Start(0.0f, false);
    EXPECT_EQ(FramesUntilCompleted(kQuarter, 100), 0);
}

// The engine stops its clocks in the background and also tells the timer, which pauses itself: the
// background must count neither once nor twice, on either clock.
TEST_F(TimerTest, TimeInTheBackgroundDoesNotCount) {
    for (bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
        eng.LoadScene("Fresh");
        completions = 0;
        Timer& timer = Start(1.0f, unscaled);
        Run(2, kQuarter);
        eng.SetApplicationPaused(true);
        EXPECT_FALSE(timer.isTimer);
        Run(120, kQuarter);  // 30 s away
        eng.SetApplicationPaused(false);
        EXPECT_TRUE(timer.isTimer);
        Run(2, kQuarter);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(timer.GetLeftTime(), 0.0f);
        EXPECT_EQ(timer.offsetTime, 0.0f);
        Run(1, kQuarter);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TimerTest, TheBackgroundAtSixtyFramesASecond) {
    Start(1.0f);
    Run(30, kFrame);
    eng.SetApplicationPaused(true);
    Run(30 * 60, kFrame);
    eng.SetApplicationPaused(false);
    int frame = FramesUntilCompleted(kFrame, 200);
    EXPECT_GE(frame, 30);
    EXPECT_LE(frame, 32);
}

// Both the direct calls and the game's pause hooks leave the paused span out of the run.
TEST_F(TimerTest, PausedTimeIsLeftOut) {
    struct Way {
        const char* name;
        void (*pause)(Timer&);
        void (*resume)(Timer&);
    };
    const Way ways[] = {
        {"pauseTimer", [](Timer& t) { t.pauseTimer(); }, [](Timer& t) { t.connitueTimer(); }},
        {"OnPauseGame", [](Timer& t) { t.OnPauseGame(); }, [](Timer& t) { t.OnResumeGame(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        eng.LoadScene("Fresh");
        completions = 0;
        Timer& timer = Start(1.0f);
        Run(1, kQuarter);
        way.pause(timer);
        way.pause(timer);  // a second pause must not move the pause moment
        Run(8, kQuarter);
        EXPECT_EQ(timer.GetLeftTime(), 0.75f);
        way.resume(timer);
        way.resume(timer);  // nor may a second continue add the span again
        EXPECT_EQ(timer.offsetTime, 2.0f);
        EXPECT_EQ(FramesUntilCompleted(kQuarter, 100), 4);
    }
}

TEST_F(TimerTest, TheGamePauseHooksSetThePausedFlag) {
    Timer& timer = Start(1.0f);
    timer.OnPauseGame();
    EXPECT_TRUE(timer.paused);
    EXPECT_FALSE(timer.isTimer);
    timer.OnResumeGame();
    EXPECT_FALSE(timer.paused);
    EXPECT_TRUE(timer.isTimer);
}

// Misuse of a finished timer only warns, with its fixed warning texts.
TEST_F(TimerTest, PausingOrContinuingAFinishedTimerOnlyWarns) {
    std::vector<std::string> warnings;
    auto previous = engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(line);
    });
    Timer& timer = Start(0.0f, true, false, false);
    Run(1, kQuarter);
    ASSERT_TRUE(timer.isEnd);
    timer.pauseTimer();
    timer.connitueTimer();
    EXPECT_EQ(warnings, (std::vector<std::string>{"计时已经结束！", "计时已经结束！请从新计时！"}));
    EXPECT_TRUE(timer.isEnd);
    EXPECT_FALSE(timer.isTimer);
    Run(4, kQuarter);
    EXPECT_EQ(completions, 1);

    warnings.clear();
    timer.isLog = false;
    timer.pauseTimer();
    timer.connitueTimer();
    EXPECT_TRUE(warnings.empty());
    engine::SetLogSink(std::move(previous));
}

TEST_F(TimerTest, LeftTimeAndAChangedTarget) {
    Timer& timer = Start(1.0f, true, false, false);
    EXPECT_EQ(timer.GetLeftTime(), 1.0f);
    Run(2, kQuarter);
    EXPECT_EQ(timer.GetLeftTime(), 0.5f);
    timer.changeTargetTime(1.0f);
    EXPECT_EQ(timer.timeTarget, 2.0f);
    EXPECT_EQ(timer.GetLeftTime(), 1.5f);
    EXPECT_EQ(FramesUntilCompleted(kQuarter, 100), 7);
}

TEST_F(TimerTest, ProgressRunsFromZeroToOneAndStopsWithTheRun) {
    std::vector<float> progress;
    Timer& timer = Timer::createTimer(eng.scene(), "Progress");
    timer.startTiming(
        1.0f, [this] { ++completions; }, [&](float p) { progress.push_back(p); });
    Run(8, kQuarter);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, ANewRunWithoutCallbacksKeepsThePreviousOnes) {
    Timer& timer = Start(0.0f, true, false, false);
    Run(1, kQuarter);
    timer.startTiming(0.5f, {}, {}, true, false, false);
    Run(2, kQuarter);
    EXPECT_EQ(completions, 1);
    Run(1, kQuarter);
    EXPECT_EQ(completions, 2);
}

// A timer belongs to the scene it was created in; a scene change removes it before it can fire.
TEST_F(TimerTest, LoadingAnotherSceneRemovesTheTimerAndItsCallback) {
    Start(0.25f, true, false, true, "RebornTimer");
    eng.Frame(kQuarter);
    eng.LoadScene("Main");
    Run(10, kQuarter);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(eng.scene().Find("RebornTimer"), nullptr);

    Start(0.25f, true, false, true, "RebornTimer");
    Run(2, kQuarter);
    EXPECT_EQ(completions, 1);
}

// A completion callback may replace itself by starting the next run, the way chained delays are written.
TEST_F(TimerTest, ACompletionMayStartTheNextRun) {
    int second = 0;
    Timer& timer = Timer::createTimer(eng.scene(), "RewardFinisheddTimer");
    timer.startTiming(
        0.0f,
        [&] {
            ++completions;
            timer.startTiming(
                0.5f, [&] { ++second; }, {}, true, true, false);
        },
        {}, true, false, false);
    Run(3, kQuarter);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second, 0);
    Run(1, kQuarter);
    EXPECT_EQ(second, 1);
    Run(3, kQuarter);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
