// The on-screen reward burst after a video: copies of a reward object fly from a spawn point to a target,
// then the video button goes and a particle effect flashes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace OstraLib {

// Hooks around the burst; both do nothing unless a screen overrides them.
class RewardCallback : public engine::Behaviour {
  public:
    virtual void RewardBegin() {}
    virtual void RewardEnd() {}
};

class VideoReward : public engine::Behaviour {
  public:
    static constexpr float kFlightSeconds = 1;
    static constexpr float kParticleSeconds = 0.5f;

    // Scene settings.
    engine::Node* rewardSpawnLocation = nullptr;
    engine::Prefab rewardObject;  // carries a RewardProgress
    engine::Node* rewardTarget = nullptr;
    engine::Node* videoButton = nullptr;
    engine::Node* rewardParticle = nullptr;
    RewardCallback* rewardCallback = nullptr;
    int rewardNum = 0;

    // Sends rewardNum copies on their way and ends the burst 1 s later.
    void RewardStart();
    // Hides the video button and flashes the particles for 0.5 s.
    void RewardFinished();
    void RewardParticleReset();
};

}  // namespace OstraLib
