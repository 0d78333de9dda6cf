// Tests of the accumulating clock: nominal-frame ticks against real time, the clamp at the end time, the
// order of its callbacks and the multicast lists.
#include "services/timing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

using OstraLib::Multicast;
using OstraLib::Timing;

// Ticks a clock once per frame, the way the interstitial pacing does.
class Ticker : public engine::Behaviour {
  public:
    explicit Ticker(Timing& timing) : timing_(timing) {}
    void Update() override { timing_.TickTiming(engine()->clock.targetFrameRate); }

  private:
    Timing& timing_;
};

// One nominal frame per real frame, whatever the frame took: the clock runs at real frames / target rate.
TEST(TimingTest, TicksAddOneNominalFrameWhateverTheRealFrameTook) {
    struct Case {
        float realFrame;
        int frames;
        float realSeconds, clockSeconds;
    };
    for (const Case c : {Case{1.0f / 30, 30, 1.0f, 0.5f}, Case{1.0f / 60, 60, 1.0f, 1.0f},
                         Case{1.0f / 120, 60, 0.5f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.realFrame << " s");
        engine::Engine eng{engine::EngineConfig{}};
        Timing timing;
        timing.BeginTiming();
        eng.scene().root().CreateChild("InterTiming").Add<Ticker>(timing);
        for (int i = 0; i < c.frames; ++i)
            eng.Frame(c.realFrame);
        EXPECT_NEAR(eng.clock.unscaledTime(), c.realSeconds, 1e-4);
        EXPECT_NEAR(timing.CurrTime(), c.clockSeconds, 1e-4);
    }
}

TEST(TimingTest, TickFollowsTheGivenFrameRate) {
    Timing timing;
    timing.BeginTiming();
    timing.TickTiming(30);
    EXPECT_FLOAT_EQ(timing.CurrTime(), 1.0f / 30);
    timing.TickTiming(0);  // no rate set: the default
    EXPECT_FLOAT_EQ(timing.CurrTime(), 1.0f / 30 + 1.0f / 60);
}

// Whole frames make whole seconds, whatever the rate, and a change of rate keeps what was counted.
TEST(TimingTest, FramesAddUpToWholeSecondsExactly) {
    struct Case {
        int rate, frames;
        float seconds;
    };
    for (const Case c : {Case{60, 3600, 60}, Case{60, 2700, 45}, Case{30, 90, 3}, Case{144, 144 * 7, 7}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames at " << c.rate);
        Timing timing;
        timing.BeginTiming();
        for (int i = 0; i < c.frames; ++i)
            timing.TickTiming(c.rate);
        EXPECT_EQ(timing.CurrTime(), c.seconds);
    }
    Timing mixed;
    mixed.BeginTiming();
    mixed.CurrTime(45);
    for (int i = 0; i < 450; ++i)
        mixed.TickTiming(30);
    for (int i = 0; i < 60; ++i)
        mixed.TickTiming(60);
    EXPECT_EQ(mixed.CurrTime(), 61);
}

// Records the callbacks of a clock in the order they run, with the time each one saw.
class TimingEvents : public ::testing::Test {
  protected:
    void Watch(Timing& timing) {
        timing.add_SaveTiming([&] { events.push_back("save " + Text(timing.CurrTime())); });
        timing.add_TimingHandler([&] { events.push_back("tick " + Text(timing.CurrTime())); });
    }
    static std::string Text(float t) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(t));
        return text;
    }
    std::vector<std::string> events;
};

TEST_F(TimingEvents, ATickSavesThenTicksAndNeverStops) {
    Timing timing(0.02f);
    Watch(timing);
    timing.BeginTiming();
    timing.TickTiming(50);
    timing.TickTiming(50);
    EXPECT_EQ(events, (std::vector<std::string>{"save 0.02", "tick 0.02", "save 0.04", "tick 0.04"}));
    EXPECT_FALSE(timing.IfTimingPause());
}

TEST_F(TimingEvents, UpdateClampsAtTheEndTimeAndReportsItEveryTime) {
    Timing timing(1.0f);
    Watch(timing);
    timing.BeginTiming();
    timing.UpdateTiming(0.75f);
    EXPECT_EQ(events, (std::vector<std::string>{"save 0.75"}));
    events.clear();
    timing.UpdateTiming(0.75f);
    EXPECT_EQ(timing.CurrTime(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"save 1.5", "save 1", "tick 1"}));
    events.clear();
    timing.UpdateTiming(0.25f);  // still running, held at the end
    EXPECT_FALSE(timing.IfTimingPause());
    EXPECT_EQ(events, (std::vector<std::string>{"save 1.25", "save 1", "tick 1"}));

    events.clear();
    timing.ResetEndTime(2.0f);
    timing.UpdateTiming(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"save 1.5"}));
}

TEST_F(TimingEvents, ReachingTheEndExactlyCounts) {
    Timing timing(0.5f);
    Watch(timing);
    timing.BeginTiming();
    timing.UpdateTiming(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"save 0.5", "save 0.5", "tick 0.5"}));
}

// Stopped, the clock neither moves nor calls back, by either kind of step.
TEST_F(TimingEvents, StartStopAndReset) {
    Timing timing(10.0f);
    Watch(timing);
    EXPECT_TRUE(timing.IfTimingPause());
    timing.TickTiming();
    timing.UpdateTiming(1.0f);
    EXPECT_EQ(timing.CurrTime(), 0.0f);

    timing.BeginTiming();
    timing.UpdateTiming(1.0f);
    timing.PauseTiming();
    timing.UpdateTiming(1.0f);
    timing.ContinueTiming();
    timing.UpdateTiming(1.0f);
    timing.StopTiming();
    timing.TickTiming();
    EXPECT_EQ(timing.CurrTime(), 2.0f);
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    timing.CurrTime(5.0f);  // owners restore a saved time this way, silently
    EXPECT_EQ(timing.CurrTime(), 5.0f);
    timing.RestartTiming();
    EXPECT_EQ(timing.CurrTime(), 0.0f);
    EXPECT_FALSE(timing.IfTimingPause());
    timing.CurrTime(5.0f);
    timing.ResetTiming();
    EXPECT_EQ(timing.CurrTime(), 0.0f);
    EXPECT_TRUE(timing.IfTimingPause());
    EXPECT_TRUE(events.empty());
}

TEST(MulticastTest, HandlersRunInOrderAndLeaveByTheirToken) {
    Timing timing;
    std::string calls;
    timing.add_TimingHandler([&] { calls += 'a'; });
    auto b = timing.add_TimingHandler([&] { calls += 'b'; });
    timing.add_TimingHandler([&] { calls += 'c'; });
    timing.BeginTiming();
    timing.TickTiming();
    EXPECT_EQ(calls, "abc");
    EXPECT_TRUE(timing.remove_TimingHandler(b));
    EXPECT_FALSE(timing.remove_TimingHandler(b));
    calls.clear();
    timing.TickTiming();
    EXPECT_EQ(calls, "ac");
}

// A round runs the list as it was when it began.
TEST(MulticastTest, HandlersMayChangeTheListWhileItRuns) {
    Multicast<int> list;
    std::vector<std::string> calls;
    Multicast<int>::Token self = 0;
    self = list.Add([&](int n) {
        calls.push_back("once " + std::to_string(n));
        list.Remove(self);
        list.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    list.Add([&](int n) { calls.push_back("always " + std::to_string(n)); });
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "always 1", "always 2", "added 2"}));
}

}  // namespace
