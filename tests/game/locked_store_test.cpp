// The game over a settings store that another process holds locked: the interstitial clock's "countTime"
// is not tried again every frame, the failure is logged once, and everything is written once the lock goes.
#include <gtest/gtest.h>

#include "ads/inter_timing.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "support/other_writer.h"

namespace {

class LockedStoreGame : public GameFixture {};

TEST_F(LockedStoreGame, TheClockIsKeptInMemoryAndWrittenOnceTheLockGoes) {
    Launch();
    // The store's retry clock follows the virtual one, so no test waits in real time.
    eng().store().SetClock([this] { return static_cast<double>(eng().clock.unscaledTime()); });
    StartMode(GameMode::Hexagon);
    OtherWriter other(dir.path() / "settings.db");
    eng().store().WaitForWrites();
    ASSERT_TRUE(other.Lock());
    LogCapture log;
    Step(60 * 60);  // a minute: the clock is saved every 20 s
    eng().store().WaitForWrites();
    float running = OstraLib::InterTiming::Instance->GetCurrTime();
    EXPECT_GT(running, 40.0f);
    EXPECT_GT(eng().store().GetFloat("countTime"), running - 21);
    EXPECT_EQ(log.Count("cannot write \"countTime\""), 1);
    EXPECT_LE(log.lines.size(), 3u);
    EXPECT_TRUE(eng().store().HasPendingWrites());

    ASSERT_TRUE(other.Unlock());
    Step(61);
    eng().store().WaitForWrites();
    EXPECT_FALSE(eng().store().HasPendingWrites());
    EXPECT_EQ(std::stof(other.Value("countTime")), eng().store().GetFloat("countTime"));
}

}  // namespace
