// The window's idle sleep: a minute spent sleeping between frames leaves the game's clocks, the ad clocks
// and the settings store where a minute of drawing every frame leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include "ads/ad_request_timer.h"
#include "ads/application_monitor.h"
#include "ads/inter_timing.h"
#include "engine/sdl/frame_loop.h"
#include "support/game_fixture.h"

namespace {

// A window on a virtual clock: frames cost no time and a wait passes exactly as long as asked, or ends at
// `end`, as if the player pressed a key then.
class VirtualWindow : public engine::Backend {
  public:
    bool PumpEvents(engine::Engine&) override { return true; }
    void Render(engine::Engine&) override { ++renders; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    double NowSeconds() override { return now; }
    void WaitEvents(double seconds) override { now = std::min(now + seconds, end); }

    double now = 1000;
    double end = now + 62;
    int renders = 0;
};

struct Clocks {
    float time;
    float unscaledTime;
    float interstitial;
    float savedInterstitial;
    float p1, p2, p3, p4, others;
    float banner;
    int bannerCountdown;
    int64_t framesRun;
};

class IdleLoopTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // A fresh program on the menu or a board, run for 62 s of the virtual window's time.
    Clocks Run(bool sleepWhenIdle) {
        OstraLib::ApplicationMonitor::bannerCountdown = 2;
        OstraLib::ApplicationMonitor::adsLoaded = false;
        engine::Engine& e = Launch();
        e.store().SetInt("IsTutorial", 1);
        if (std::string(GetParam()) == "hexagon")
            StartMode(GameMode::Hexagon);
        VirtualWindow window;
        engine::FrameLoopOptions options;
        options.sleepWhenIdle = sleepWhenIdle;
        options.beforeFrame = [&](engine::Engine&) { return window.now < window.end; };
        engine::FrameLoop loop(e, window, options);
        loop.Run();
        auto* timer = OstraLib::AdRequestTimer::instance;
        auto* monitor = OstraLib::ApplicationMonitor::instance;
        return {e.clock.time(),
                e.clock.unscaledTime(),
                OstraLib::InterTiming::Instance->timing->CurrTime(),
                e.store().GetFloat(std::string(OstraLib::InterTiming::COUNT_TIME), -1),
                timer->P1Timer,
                timer->P2Timer,
                timer->P3Timer,
                timer->P4Timer,
                timer->OtherTimer,
                monitor->bannerClock,
                OstraLib::ApplicationMonitor::bannerCountdown,
                loop.framesRun()};
    }
};

// Both runs end when the window's clock passes the end; which frame that falls in differs by one at most.
TEST_P(IdleLoopTest, SleepingThroughAMinuteReachesTheClocksOfDrawingEveryFrame) {
    constexpr float kOneFrame = 1.0f / 60 + 1e-4f;
    Clocks drawn = Run(false);
    Clocks slept = Run(true);
    EXPECT_GE(drawn.framesRun, 3700);
    EXPECT_LT(slept.framesRun, drawn.framesRun / 10) << "the idle window kept running frames";
    EXPECT_NEAR(slept.interstitial, drawn.interstitial, kOneFrame);
    EXPECT_NEAR(slept.savedInterstitial, drawn.savedInterstitial, kOneFrame);
    EXPECT_NEAR(slept.p1, drawn.p1, kOneFrame);
    EXPECT_NEAR(slept.p2, drawn.p2, kOneFrame);
    EXPECT_NEAR(slept.p3, drawn.p3, kOneFrame);
    EXPECT_NEAR(slept.p4, drawn.p4, kOneFrame);
    EXPECT_NEAR(slept.others, drawn.others, kOneFrame);
    EXPECT_NEAR(slept.time, drawn.time, kOneFrame);
    EXPECT_NEAR(slept.unscaledTime, drawn.unscaledTime, kOneFrame);
    EXPECT_NEAR(slept.banner, drawn.banner, kOneFrame);
    EXPECT_EQ(slept.bannerCountdown, drawn.bannerCountdown);
    // The minute held the preloads of every group (45 to 60 s), both early banners and a saved clock.
    EXPECT_NEAR(drawn.interstitial, 62, 0.05);
    EXPECT_LT(drawn.p1, 20);
    EXPECT_LT(drawn.others, 5);
    EXPECT_EQ(drawn.bannerCountdown, 0);
    EXPECT_GT(drawn.savedInterstitial, 40);
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleLoopTest, ::testing::Values("menu", "hexagon"));

// Work another thread posts (a web answer, the opened audio device) wakes a sleeping window and keeps it
// awake until a frame has run it.
TEST(IdleWakeUpTest, PostedWorkWakesTheWindowUntilItRuns) {
    engine::Engine eng(engine::EngineConfig{});
    std::atomic<int> wakes = 0;
    eng.SetWakeUp([&wakes] { ++wakes; });
    EXPECT_GT(eng.IdleSeconds(), 1);
    bool ran = false;
    std::thread poster([&] { eng.Post([&ran] { ran = true; }); });
    poster.join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(eng.IdleSeconds(), 0);
    eng.Frame(1.0f / 60);
    EXPECT_TRUE(ran);
    EXPECT_GT(eng.IdleSeconds(), 1);
}

}  // namespace
