// The preload rhythm: five clocks, one per interstitial group "1" to "4" and one for the other groups, that
// ask their networks to load interstitials and videos, and banners with group 1.
#pragma once

#include <array>
#include <string>

#include "engine/scene/component.h"
#include "services/frame_clock.h"

namespace OstraLib {

// Kept across scene loads; the first one is the instance and later copies remove themselves. The clocks
// advance one nominal frame (1 / target frame rate) per frame, whatever the frame really took, counted in
// whole frames so that a period is reached on its frame.
class AdRequestTimer : public engine::Behaviour {
  public:
    static inline AdRequestTimer* instance = nullptr;
    // Preload periods in seconds; the remote settings may set groups 1 to 4 (30 to 120).
    static inline int adP1CheckTime = 45;
    static inline int adP2CheckTime = 50;
    static inline int adP3CheckTime = 55;
    static inline int adP4CheckTime = 60;
    static inline int adOthersCheckTime = 60;

    FrameClock P1Timer;
    FrameClock P2Timer;
    FrameClock P3Timer;
    FrameClock P4Timer;
    FrameClock OtherTimer;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Until the first clock reaches its period.
    float IdleSeconds() const override;
    void OnDestroy() override;

    // Preloads the interstitials, then the videos, of that group's networks with weight.
    static void AdRequest(const std::string& groupKey);
    // Preloads a banner on every banner-weighted network that has none ready.
    static void AdBannerRequest();
    static void AdOthersRequest();
    // After an ad of group 1 to 4 closed: its next preload comes no sooner than half a period later.
    void ReseTimerHalfTime(int group);

  private:
    // Groups "1" to "4": each one's clock and its period now (the remote settings may change it).
    struct GroupClock {
        int group;
        FrameClock& clock;
        int period;
    };
    std::array<GroupClock, 4> GroupClocks();
};

}  // namespace OstraLib
