// The interstitial clock: the app's running time since the last ad break, saved across runs, and the
// activity's ad-started and ad-finished hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "services/timing.h"

namespace OstraLib {

using AdBreakCallback = std::function<void()>;

// Kept across scene loads; the first one is the instance and later copies remove themselves. The clock
// advances one nominal frame per frame, like every ad clock. Game code offers interstitials only here, at
// its timing points: "MainEnter", "GameOverEnd", "Pause2Continue", "Pause2Home" (delayed), "PauseRetry",
// "GameOverRetry".
class InterTiming : public engine::Behaviour {
  public:
    static inline InterTiming* Instance = nullptr;
    // Settings key of the saved clock (float seconds).
    static constexpr std::string_view COUNT_TIME = "countTime";
    // The saved clock trails the running one by at most this much.
    static constexpr float kSaveStep = 20;
    // The on-screen ad log refreshes every this many frames.
    static constexpr int HALF_TARGET_FRAME = 30;
    // The ad-break notice shows this long before the interstitial is asked for, and as long after.
    static constexpr float kBreakSeconds = 1;
    static constexpr float kDelaySeconds = 0.5f;
    // Until the first chance at the timing Configuration::AFFirstInterTimingName was reported.
    static inline bool isPlayFirstInter = true;

    std::unique_ptr<Timing> timing;
    int frame_count = 0;
    std::string timingName;  // of the last offer
    AdBreakCallback beforeCall;
    AdBreakCallback afterCall;
    bool isAdBreaking = false;  // the ad-break notice is up

    void Awake() override;
    void Start() override;
    void Update() override;
    // The clock only counts frames (Clock::frameSteps), so it never needs one of its own.
    // The clock catches up after a sleep; only the on-screen log wants frames of its own.
    float IdleSeconds() const override;
    void OnDestroy() override;

    // Saves the clock once it is more than kSaveStep ahead of the saved value.
    void SaveTime();
    // An ad break: the saved and the running clock start again from 0.
    void ResetSaveTime();
    // Adds the clock saved by earlier runs to this run's, so their time since the last break counts too.
    void AddTimeStore();
    // Seconds since the last ad break; 0 before the clock exists.
    float GetCurrTime() const { return timing ? timing->CurrTime() : 0; }

    // Offers an interstitial now: true when one was started (behind the ad-break notice when the scene has
    // one). Only once the clock has reached Configuration::InterShowPeriod and a network is ready.
    bool InterShowTiming(const std::string& interTimingName);
    // The same offer 0.5 s of game time later.
    void InterDelayShowTiming(const std::string& interTimingName);
    // Asks for the interstitial: the ad-showing lock, the show, its report, and the notice away 1 s later.
    void InterShow();
    void InterDelayShow();
    // The notice goes away.
    void AdBreakHidden();
    void OnInterClosed() { AdBreakHidden(); }
    void SetAdBreakBefore(AdBreakCallback callback) { beforeCall = std::move(callback); }
    void SetAdBreakAfter(AdBreakCallback callback) { afterCall = std::move(callback); }
    void BreakBefore() const;
    void BreakAfter() const;
    // The node named name under the active node parentName, inactive ones included; null when none.
    engine::Node* FindObject(std::string_view parentName, std::string_view name) const;
    // Every 30th frame while Common::logOpen: the ad clocks and readiness on "LogShowText".
    void ShowLog();
    // The text ShowLog writes.
    std::string LogText() const;

    // The activity's hooks, with the network as decimal text: run AdsManager's ad-show hooks; a finished
    // ad also pushes its interstitial group's next preload back.
    static void OnAdStarted(const std::string& adType);
    static void OnAdFinished(const std::string& adType);

  private:
    void CreateClock(float at);
};

}  // namespace OstraLib
