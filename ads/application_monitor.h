// The ad start-up driver: hands the networks their registrations and the enable table, starts the
// switched-on networks, preloads every group once, and shows and refreshes the banner on its schedule.
#pragma once

#include "engine/scene/component.h"

namespace OstraLib {

// Kept across scene loads; the first one is the instance and later copies remove themselves.
class ApplicationMonitor : public engine::Behaviour {
  public:
    static constexpr float kLoadAdsDelay = 3;  // seconds after start
    static constexpr float kFirstBanner = 20;  // seconds of the banner clock
    static constexpr float kSecondBanner = 60;
    static constexpr int kFreshMin = 180;  // banner refresh period, seconds
    static constexpr int kFreshMaxExclusive = 300;

    static inline ApplicationMonitor* instance = nullptr;
    // 2 before the first early banner, 1 before the second, then 0; once per process.
    static inline int bannerCountdown = 2;
    // The start-up preload has run (once per process).
    static inline bool adsLoaded = false;

    float bannerClock = 0;
    float bannerNextFreshTime = kFreshMin;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Until the next early banner or refresh.
    float IdleSeconds() const override;
    void OnDestroy() override;
    // The background and foreground notices: what was on screen is recorded, and on return the game's
    // pause opens unless the player was not in a game, a panel was open or an ad was up.
    void OnApplicationPause(bool paused) override;

    // Preloads groups "1" to "4", then the others; the first call of the process only. Also run when the
    // remote settings arrive, whichever comes first.
    static void LoadAds();

  private:
    void BannerSchedule(float deltaTime);
};

}  // namespace OstraLib
