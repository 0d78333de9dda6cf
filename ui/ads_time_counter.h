// The screens' one way to a rewarded video: a forwarder to VideoAD with the same placement. The caller
// sets the reward and fail callbacks on VideoAD first.
#pragma once

#include <string>

#include "engine/scene/component.h"

class AdsTimeCounter : public engine::Behaviour {
  public:
    static inline AdsTimeCounter* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    float IdleSeconds() const override { return kIdleForever; }

    // VideoAD::ShowADVideo(position); nothing without a video controller.
    void ShowAdVideo(const std::string& position);
    // The instance's ShowAdVideo; nothing while the scene has none.
    static void Show(const std::string& position);
};
