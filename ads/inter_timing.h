// The interstitial clock: the app's running time since the last ad break, saved across runs, and the
// activity's ad-started and ad-finished hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "services/timing.h"

namespace OstraLib {

// Kept across scene loads; the first one is the instance and later copies remove themselves. The clock
// advances one nominal frame per frame, like every ad clock.
class InterTiming : public engine::Behaviour {
  public:
    static inline InterTiming* Instance = nullptr;
    // Settings key of the saved clock (float seconds).
    static constexpr std::string_view COUNT_TIME = "countTime";
    // The saved clock trails the running one by at most this much.
    static constexpr float kSaveStep = 20;

    std::unique_ptr<Timing> timing;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The clock only counts frames (Clock::frameSteps), so it never needs one of its own.
    float IdleSeconds() const override { return kIdleForever; }
    void OnDestroy() override;

    // Saves the clock once it is more than kSaveStep ahead of the saved value.
    void SaveTime();
    // An ad break: the saved and the running clock start again from 0.
    void ResetSaveTime();
    // Adds the clock saved by earlier runs to this run's, so their time since the last break counts too.
    void AddTimeStore();
    // Seconds since the last ad break; 0 before the clock exists.
    float GetCurrTime() const { return timing ? timing->CurrTime() : 0; }

    // The activity's hooks, with the network as decimal text: run AdsManager's ad-show hooks; a finished
    // ad also pushes its interstitial group's next preload back.
    static void OnAdStarted(const std::string& adType);
    static void OnAdFinished(const std::string& adType);

  private:
    void CreateClock(float at);
};

}  // namespace OstraLib
