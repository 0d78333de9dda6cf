// The reward burst after a video: the copies fly to the target and go, the hooks run around the burst,
// the video button hides and the particles flash for half a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ads/video_reward.h"
#include "engine/core/engine.h"
#include "services/reward_progress.h"

namespace {

using OstraLib::RewardCallback;
using OstraLib::RewardProgress;
using OstraLib::VideoReward;

// Counts the calls made around the burst. It is added to a node like any other component, and the
// reward holds only a plain pointer to it.
class CountingHooks : public RewardCallback {
  public:
    int begins = 0, ends = 0;
    void RewardBegin() override { ++begins; }
    void RewardEnd() override { ++ends; }
};

class VideoRewardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node& root = eng.scene().root();
        spawn = &root.CreateChild("Spawn");
        // The spawn point and the target have different z values, 4 and 7, so a copy that was not
        // flattened onto z = 0 would be noticed.
        spawn->SetLocalPosition({-3, -5, 4});
        target = &root.CreateChild("Target");
        target->SetLocalPosition({5, 8, 7});
        button = &root.CreateChild("VideoButton");
        particle = &root.CreateChild("Particle");
        // Starts switched off, so that seeing it active later proves the burst turned it on.
        particle->SetActive(false);
        hooks = &root.CreateChild("Hooks").Add<CountingHooks>();
        engine::Node& holder = root.CreateChild("Reward");
        reward = &holder.Add<VideoReward>();
        reward->rewardSpawnLocation = spawn;
        reward->rewardTarget = target;
        reward->videoButton = button;
        reward->rewardParticle = particle;
        reward->rewardCallback = hooks;
        reward->rewardNum = 3;
        // Called for each copy, it returns a new node and gives up ownership of it. The
        // RewardProgress component on the node is what moves the copy and removes it at the end.
        reward->rewardObject = [] {
            auto coin = std::make_unique<engine::Node>("RewardCoin");
            coin->Add<RewardProgress>();
            return coin;
        };
        // Lets the components start before a test calls RewardStart.
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            eng.Frame(1.0f / 60);
    }

    engine::Engine eng{engine::EngineConfig{}};
    engine::Node* spawn = nullptr;
    engine::Node* target = nullptr;
    engine::Node* button = nullptr;
    engine::Node* particle = nullptr;
    CountingHooks* hooks = nullptr;
    VideoReward* reward = nullptr;
};

TEST_F(VideoRewardTest, CopiesStartAtTheSpawnPointFlatAndArriveAtTheTargetFlat) {
    reward->RewardStart();
    EXPECT_EQ(hooks->begins, 1);
    ASSERT_EQ(spawn->childCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::Node& copy = *spawn->child(i);
        // The copies are children of the spawn point, so a local position of zero places them
        // exactly on it. The target they are given already has its z dropped, from 7 to 0.
        EXPECT_EQ(copy.localPosition(), engine::Vec3(0, 0, 0));
        EXPECT_EQ(copy.Get<RewardProgress>()->targetPosition, engine::Vec3(5, 8, 0));
    }
    Step(1);  // they start: flattened onto z = 0, on their way
    engine::Vec3 start = spawn->child(0)->position();
    EXPECT_FLOAT_EQ(start.z, 0);
    EXPECT_NEAR(start.x, -3, 0.01f);

    // Each copy is last seen next to the target, flat, and removes itself on arrival within 0.75 s.
    float closest = 100;
    int frames = 0;
    for (; frames < 60 && spawn->childCount() > 0; ++frames) {
        // Copies remove themselves during a frame, not inside this loop, so the child count is
        // stable while it runs and is read again after every step.
        for (size_t i = 0; i < spawn->childCount(); ++i) {
            engine::Vec3 at = spawn->child(i)->position();
            EXPECT_FLOAT_EQ(at.z, 0);
            closest = std::min(closest, engine::Distance(at.xy(), engine::Vec2{5, 8}));
        }
        Step(1);
    }
    EXPECT_EQ(spawn->childCount(), 0u);
    // 0.75 s is 45 frames at 60 a second; one more is allowed for rounding. The loop's own limit
    // of 60 only stops it from running forever if a copy never goes.
    EXPECT_LE(frames, 46);
    EXPECT_LT(closest, 0.05f);
}

TEST_F(VideoRewardTest, AfterOneSecondTheButtonGoesAndTheParticlesFlashForHalfASecond) {
    reward->RewardStart();
    // Frames add up from RewardStart: 57 are 0.95 s and 63 are 1.05 s, on either side of the one
    // second. Then 87 are 1.45 s with the particles still on, and 95 are 1.58 s, past their end at
    // about 1.5 s.
    Step(57);  // 0.95 s
    EXPECT_EQ(hooks->ends, 0);
    EXPECT_TRUE(button->activeSelf());
    Step(6);
    EXPECT_EQ(hooks->ends, 1);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(particle->activeSelf());
    Step(24);  // about 0.45 s of particles
    EXPECT_TRUE(particle->activeSelf());
    Step(8);
    EXPECT_FALSE(particle->activeSelf());
}

TEST_F(VideoRewardTest, WithoutASpawnPointNothingFliesButTheBurstStillEnds) {
    // Spawn point, hooks and particles may each be null, and the burst skips what is missing. The
    // button is still hidden, which shows that the sequence runs to its end.
    reward->rewardSpawnLocation = nullptr;
    reward->rewardCallback = nullptr;
    reward->rewardParticle = nullptr;
    reward->RewardStart();
    // 62 frames are about 1.03 s, just past the moment when the button is hidden.
    Step(62);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(hooks->begins, 0);
}

}  // namespace
