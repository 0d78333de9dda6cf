// The reward burst.
#include "ads/video_reward.h"

#include "engine/core/engine.h"
#include "services/reward_progress.h"
#include "services/timer.h"

namespace OstraLib {

void VideoReward::RewardStart() {
    if (rewardCallback)
        rewardCallback->RewardBegin();
    // The copies remove themselves on arrival, so none is kept here.
    for (int i = 0; i < rewardNum && rewardSpawnLocation && rewardObject; ++i) {
        // Reached only with both a spawn point and a reward object; without either, or with
        // rewardNum at 0, no copies are made.
        engine::Node& copy = engine::Instantiate(rewardObject, *rewardSpawnLocation);
        engine::Vec3 at = copy.position();
        copy.SetPosition({at.x, at.y, 0});
        copy.SetLocalPosition({0, 0, 0});
        if (auto* flight = copy.Get<RewardProgress>(); flight && rewardTarget) {
            // The target's position is copied at launch with its depth dropped: (3, 5, 7) becomes
            // (3, 5, 0).
            engine::Vec3 target = rewardTarget->position();
            flight->targetPosition = {target.x, target.y, 0};
        }
    }
    // Runs on time alone and does not wait for the copies, so RewardEnd follows even when none was
    // made.
    Timer::createTimer(engine()->scene(), "RewardFinisheddTimer").startTiming(kFlightSeconds, [this] {
        RewardFinished();
    });
}

void VideoReward::RewardFinished() {
    if (rewardCallback)
        rewardCallback->RewardEnd();
    if (videoButton)
        videoButton->SetActive(false);
    if (rewardParticle)
        rewardParticle->SetActive(true);
    // The particles go off 1.5 s after RewardStart: 1 s of flight, then 0.5 s of effect.
    Timer::createTimer(engine()->scene(), "rewardParticleTimer").startTiming(kParticleSeconds, [this] {
        RewardParticleReset();
    });
}

void VideoReward::RewardParticleReset() {
    if (rewardParticle)
        rewardParticle->SetActive(false);
}

}  // namespace OstraLib
