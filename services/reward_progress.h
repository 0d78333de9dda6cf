// A flying reward: a copy that flies to its target and goes.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace OstraLib {

class RewardProgress : public engine::Behaviour {
  public:
    static constexpr float kMinSeconds = 0.5f;
    static constexpr float kMaxSeconds = 0.75f;

    // World position it flies to.
    engine::Vec3 targetPosition;

    // Flattens itself onto z = 0 and flies to the target in 0.5 to 0.75 s (InOutQuart), then removes
    // its node.
    void Start() override;
};

}  // namespace OstraLib
