// The ad-showing lock: set at once, released on the first frame more than 0.5 s of unscaled time later.
#include "ad_test_support.h"

namespace {

using OstraLib::Ading;

class AdingTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        BareEngine();
    }
    Ading& lock = Ading::instance();
};

TEST_F(AdingTest, UnlockReleasesTheLockHalfASecondLaterEvenWithGameTimeStopped) {
    eng().clock.timeScale = 0;
    lock.Lock();
    EXPECT_TRUE(lock.ading());
    lock.Unlock();
    Step(29);
    EXPECT_TRUE(lock.ading());
    Step(2);
    EXPECT_FALSE(lock.ading());
    EXPECT_EQ(eng().scene().Find("AdUnlockTimer"), nullptr);  // the timer removed itself
}

TEST_F(AdingTest, ALockSetAgainBeforeTheDelayedUnlockIsStillReleasedByIt) {
    lock.Lock();
    lock.Unlock();
    Step(15);
    lock.Lock();
    EXPECT_TRUE(lock.ading());
    StepSeconds(0.25f);
    EXPECT_FALSE(lock.ading());
}

TEST_F(AdingTest, TheBridgeReadsAndSetsTheSameLock) {
    OstraLib::AdBridge& bridge = OstraLib::AdBridge::instance();
    bridge.LockAding();
    EXPECT_TRUE(lock.ading());
    EXPECT_TRUE(bridge.IsAding());
    bridge.UnlockAding();
    StepSeconds(Ading::kUnlockDelay);
    EXPECT_FALSE(bridge.IsAding());
}

}  // namespace
