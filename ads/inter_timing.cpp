// The interstitial clock and the ad-show hooks.
#include "ads/inter_timing.h"

#include <charconv>

#include "ads/ad_request_timer.h"
#include "ads/ads_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

void InterTiming::Awake() {
    ClaimKeptInstance(Instance, *this);
}

void InterTiming::Start() {
    if (!timing)
        CreateClock(0);
}

void InterTiming::Update() {
    engine::Engine* eng = engine();
    if (!timing || !eng || eng->applicationPaused())
        return;
    // A frame after an idle sleep stands for several: each of them ticks, as if it had run.
    for (int step = 0; step < eng->clock.frameSteps(); ++step)
        timing->TickTiming(eng->clock.targetFrameRate);
}

void InterTiming::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void InterTiming::CreateClock(float at) {
    timing = std::make_unique<Timing>();
    timing->CurrTime(at);
    timing->BeginTiming();
    timing->add_SaveTiming([this] { SaveTime(); });
}

void InterTiming::SaveTime() {
    engine::Engine* eng = engine();
    if (!timing || !eng)
        return;
    if (timing->CurrTime() - eng->store().GetFloat(COUNT_TIME, 0) > kSaveStep)
        eng->store().SetFloat(COUNT_TIME, timing->CurrTime());
}

void InterTiming::ResetSaveTime() {
    if (engine::Engine* eng = engine())
        eng->store().SetFloat(COUNT_TIME, 0);
    if (!timing) {
        CreateClock(0);
        return;
    }
    timing->CurrTime(0);
    timing->BeginTiming();
}

void InterTiming::AddTimeStore() {
    engine::Engine* eng = engine();
    if (!eng)
        return;
    if (!eng->store().HasKey(COUNT_TIME))
        eng->store().SetFloat(COUNT_TIME, 0);
    float saved = eng->store().GetFloat(COUNT_TIME, 0);
    if (timing)
        timing->CurrTime(timing->CurrTime() + saved);
    else
        CreateClock(saved);
}

void InterTiming::OnAdStarted(const std::string& adType) {
    if (const auto& hook = AdsManager::instance().adShowStarted)
        hook(adType);
}

void InterTiming::OnAdFinished(const std::string& adType) {
    int network = 0;
    const char* end = adType.data() + adType.size();
    auto [at, err] = std::from_chars(adType.data(), end, network);
    if (err == std::errc() && at == end) {
        int group = AdsManager::instance().GetGroupByAdType(network);
        if (AdRequestTimer::instance)
            AdRequestTimer::instance->ReseTimerHalfTime(group);
        engine::Log("--OnAdFinished {} group {}", AdTypeName(network), group);
    }
    if (const auto& hook = AdsManager::instance().adShowFinished)
        hook(adType);
}

}  // namespace OstraLib
