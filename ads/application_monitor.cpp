// Ad start-up and the banner schedule.
#include "ads/application_monitor.h"

#include <algorithm>

#include "ads/ad_bridge.h"
#include "ads/ad_request_timer.h"
#include "ads/ad_unit_code.h"
#include "ads/ads_manager.h"
#include "ads/configuration.h"
#include "ads/native_activity.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "services/app_pause_handler.h"
#include "services/track_event.h"

namespace OstraLib {

void ApplicationMonitor::Awake() {
    // A later copy fails the claim and returns here, so the unit codes, the enable table and the
    // event hook are set up by the kept instance alone.
    if (!ClaimKeptInstance(instance, *this))
        return;
    AdUnitCode::InitAdUnitCode();
    // If this is the first use of Configuration, it also creates it, which puts the two empty
    // ad-show hooks into AdsManager.
    Configuration::instance().InitDefaultAdEnable();
    AppPauseHandler::instance().SetOnAding([] { return AdBridge::instance().IsAding(); });
    // Every analytics event also reaches the activity's event call.
    TrackEvent::SetActivityTrack(
        [](std::string_view eventId, const std::map<std::string, std::string>* values) {
            // A null map stands for an event without parameters; it must not be dereferenced, so
            // the call then carries the id alone.
            if (values)
                NativeActivity::Instance()->Call("facebookTrack", std::string(eventId), *values);
            else
                NativeActivity::Instance()->Call("facebookTrack", std::string(eventId));
        });
}

void ApplicationMonitor::OnApplicationPause(bool paused) {
    if (paused) {
        engine::Log("--Enter Background");
        AppPauseHandler::instance().SaveBGScene();
    } else {
        AppPauseHandler::instance().BGSceneBack();
    }
}

void ApplicationMonitor::Start() {
    AdsManager::instance().InitAd();
    // The preload may already have run when the delay ends, because the remote settings can start
    // it too; adsLoaded turns the later call into nothing.
    if (engine::Engine* eng = engine())
        eng->routines.DelayedCall(kLoadAdsDelay, LoadAds, &node());
}

void ApplicationMonitor::Update() {
    if (engine::Engine* eng = engine())
        BannerSchedule(eng->clock.deltaTime());
}

// Takes the earliest deadline still open. With auto show on, a countdown of 2 and the clock at 5,
// due is min(180, 20) = 20 and the answer 15; with the countdown at 0 and the clock at 100, a
// period of 180 gives 80. A deadline already passed gives 0, not a negative wait.
float ApplicationMonitor::IdleSeconds() const {
    // The schedule compares with "more than", so it is due just after each of these.
    float due = bannerNextFreshTime;
    if (AdsManager::bannerAutoShow && bannerCountdown == 2)
        due = std::min(due, kFirstBanner);
    if (AdsManager::bannerAutoShow && bannerCountdown == 1)
        due = std::min(due, kSecondBanner);
    return std::max(due - bannerClock, 0.0f);
}

void ApplicationMonitor::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void ApplicationMonitor::LoadAds() {
    if (adsLoaded)
        return;
    // Set before the requests go out, and static, so neither a repeated call nor a new component
    // preloads again.
    adsLoaded = true;
    for (const char* group : {"1", "2", "3", "4"})
        AdRequestTimer::AdRequest(group);
    AdRequestTimer::AdOthersRequest();
}

// The two early shows leave the clock running, so they fall at about 20 s and 60 s and the first refresh
// at about 180 s.
void ApplicationMonitor::BannerSchedule(float deltaTime) {
    AdsManager& ads = AdsManager::instance();
    bannerClock += deltaTime;
    if (bannerCountdown == 2 && AdsManager::bannerAutoShow && bannerClock > kFirstBanner) {
        engine::Log("--banner first show");
        ads.ShowADBanner(BOTTOM_Y_0);
        bannerCountdown = 1;
    }
    // Tested right after the first show has lowered the countdown, so one long frame can run both:
    // a clock that jumps from 10 to 65 shows the banner twice in this call.
    if (bannerCountdown == 1 && AdsManager::bannerAutoShow && bannerClock > kSecondBanner) {
        engine::Log("--banner 2nd show");
        ads.ShowADBanner(BOTTOM_Y_0);
        bannerCountdown = 0;
    }
    if (bannerClock > bannerNextFreshTime) {
        // The clock restarts even with auto show off. The countdown stays where it was, so
        // switching auto show on later still runs the early shows, as soon as the current round's
        // clock is past their marks.
        bannerClock = 0;
        engine::Engine* eng = engine();
        // Drawn anew for each round; without an engine there is no random source and the period is
        // kFreshMin, 180 s.
        bannerNextFreshTime =
            static_cast<float>(eng ? eng->random.Range(kFreshMin, kFreshMaxExclusive) : kFreshMin);
        engine::Log("--bannerNextFreshTime {}", bannerNextFreshTime);
        if (AdsManager::bannerAutoShow) {
            engine::Log("--banner auto fresh");
            ads.ShowADBanner(BOTTOM_Y_0);
        }
    }
}

}  // namespace OstraLib
