// The interstitial clock and the ad-show hooks.
#include "ads/inter_timing.h"

#include <charconv>

#include <fmt/format.h>

#include "ads/ad_bridge.h"
#include "ads/ad_request_timer.h"
#include "ads/ad_track.h"
#include "ads/ads_manager.h"
#include "ads/configuration.h"
#include "ads/video_ad.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/ui.h"
#include "services/app_pause_handler.h"
#include "services/common.h"
#include "services/timer.h"
#include "services/track_event.h"

namespace OstraLib {

void InterTiming::Awake() {
    ClaimKeptInstance(Instance, *this);
}

void InterTiming::Start() {
    // AddTimeStore or ResetSaveTime may have made the clock already; a new one here would throw
    // away the time it carries.
    if (!timing)
        CreateClock(0);
}

void InterTiming::Update() {
    engine::Engine* eng = engine();
    // No ticks while the application is paused, so time in the background does not bring the next
    // interstitial closer.
    if (!timing || !eng || eng->applicationPaused())
        return;
    // A frame after an idle sleep stands for several: each of them ticks, as if it had run.
    for (int step = 0; step < eng->clock.frameSteps(); ++step)
        timing->TickTiming(eng->clock.targetFrameRate);
    ShowLog();
}

float InterTiming::IdleSeconds() const {
    // Only the on-screen log needs regular frames, one refresh per HALF_TARGET_FRAME at 60 frames
    // a second; with the log closed this component asks for none.
    return Common::logOpen ? static_cast<float>(HALF_TARGET_FRAME) / 60 : kIdleForever;
}

void InterTiming::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void InterTiming::CreateClock(float at) {
    timing = std::make_unique<Timing>();
    timing->CurrTime(at);
    timing->BeginTiming();
    // The handler captures this, so the clock must not outlive the component.
    timing->add_SaveTiming([this] { SaveTime(); });
}

void InterTiming::SaveTime() {
    engine::Engine* eng = engine();
    if (!timing || !eng)
        return;
    // Writes only when the clock is more than kSaveStep ahead of the stored value, which spares
    // the store a write at every notice. The price is that up to about that much time can be lost
    // when the game ends.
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

// Carries the time saved by an earlier run into the current clock. A clock at 5 with 40 stored
// becomes 45, leaving 15 of the default 60 seconds to wait. A second call would add the stored
// time again.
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

bool InterTiming::InterShowTiming(const std::string& interTimingName) {
    if (!timing)
        return false;
    // Kept for InterShow, which reports it as the position and may run only after the break.
    timingName = interTimingName;
    AdsManager& ads = AdsManager::instance();
    bool due = timing->CurrTime() >= Configuration::InterShowPeriod;
    // Counts chances, not shows: the report goes out as soon as the period has passed, even when
    // no interstitial is ready.
    if (due) {
        AdTrack::AFTrackCommonInterShow(interTimingName);
        if (isPlayFirstInter && interTimingName == Configuration::AFFirstInterTimingName) {
            AdTrack::AFTrackplayFirstInterShow(interTimingName);
            isPlayFirstInter = false;
        }
    }
    // When the time is due but nothing is loaded, the clock is left running, so the next timing
    // point tries again at once.
    if (!due || !ads.IsInterReady())
        return false;
    // Done before the break starts, so another timing point reached during the break finds the
    // clock near 0 and does not start a second show.
    ResetSaveTime();
    engine::Node* notice = FindObject("OstraUI", "AdBreak");
    engine::Engine* eng = engine();
    // Without a notice to put up, the ad is shown immediately instead of after a break.
    if (!notice || !eng) {
        InterShow();
        return true;
    }
    BreakBefore();
    notice->SetActive(true);
    if (engine::Node* text = Common::FindObject(notice, "AdBreakText"))
        text->SetActive(true);
    // The timer belongs to the scene and may fire after this component is gone, so its callback
    // goes through Instance and checks it instead of capturing this.
    Timer::createTimer(eng->scene(), "InterShowTimer").startTiming(kBreakSeconds, [] {
        if (Instance)
            Instance->InterShow();
    });
    isAdBreaking = true;
    // True here means the break has begun; the ad itself follows kBreakSeconds later.
    return true;
}

// The period is checked when the delay ends, not now, and the result is dropped. The name is
// copied into the lambda because the caller's string may no longer exist by then.
void InterTiming::InterDelayShowTiming(const std::string& interTimingName) {
    if (engine::Engine* eng = engine())
        eng->routines.DelayedCall(
            kDelaySeconds, [this, interTimingName] { InterShowTiming(interTimingName); }, &node());
}

void InterTiming::InterShow() {
    // The notice comes down kBreakSeconds after this call, whether or not an ad appeared, so the
    // break does not depend on a network reporting back.
    if (engine::Engine* eng = engine())
        Timer::createTimer(eng->scene(), "HiddenTimer").startTiming(kBreakSeconds, [] {
            if (Instance)
                Instance->AdBreakHidden();
        });
    // Locked before the show call, so a close reported during that call releases a lock already
    // taken; locking afterwards would leave it held.
    AdBridge::instance().LockAding();
    AdsManager& ads = AdsManager::instance();
    ads.ShowADInter();
    // No network was ready by now: nothing came on screen, so nothing would ever release the lock.
    if (ads.currInter == AD_NONE)
        AdBridge::instance().UnlockAding();
    TrackEvent::Track("InterAdsPos", "Position", timingName);
    // The clock has been ticking during the break, so it is reset again and the next period counts
    // from the show and not from the announcement.
    ResetSaveTime();
    if (timing && timing->IfTimingPause())
        timing->ContinueTiming();
}

void InterTiming::InterDelayShow() {
    if (engine::Engine* eng = engine())
        eng->routines.DelayedCall(
            kDelaySeconds, [this] { InterShow(); }, &node());
}

void InterTiming::AdBreakHidden() {
    engine::Node* notice = FindObject("OstraUI", "AdBreak");
    // The after hook runs and the flag is cleared even if the notice node can no longer be found,
    // so the end of the break is still signalled.
    BreakAfter();
    if (notice)
        notice->SetActive(false);
    isAdBreaking = false;
}

void InterTiming::BreakBefore() const {
    // The hook is optional; with none set the break simply goes on.
    if (beforeCall)
        beforeCall();
}

void InterTiming::BreakAfter() const {
    if (afterCall)
        afterCall();
}

engine::Node* InterTiming::FindObject(std::string_view parentName, std::string_view name) const {
    engine::Engine* eng = engine();
    return eng ? Common::FindObject(eng->scene().root(), parentName, name) : nullptr;
}

// Packs the ad state into two lines, with one digit per group: if groups 1 and 3 have an
// interstitial ready, that part reads "1-0-1-0". Missing video or preload objects show as zeros,
// so the log works before they exist.
std::string InterTiming::LogText() const {
    const AdsManager& ads = AdsManager::instance();
    const VideoAD* video = VideoAD::instance;
    auto bit = [](bool b) { return b ? '1' : '0'; };
    std::string inters;
    std::string videos;
    for (const char* group : {"1", "2", "3", "4"}) {
        // Puts the dash before every group but the first, so none trails at the end.
        if (*group != '1') {
            inters += '-';
            videos += '-';
        }
        inters += bit(ads.IsInterGroupReady(group));
        videos += bit(video && video->IsVideoGroupReady(group));
    }
    const AdRequestTimer* preload = AdRequestTimer::instance;
    return fmt::format(
        "{}-{} {}-t{} {}-t{} {}-{}-{}\nv{}-b{} bg-{} t1-{} t2-{}", static_cast<int>(GetCurrTime()),
        Configuration::InterShowPeriod, inters, bit(ads.IsInterReady(AD_BYTEDANCE)), videos,
        bit(video && video->IsRewardVideoReady(AD_BYTEDANCE)), bit(Common::adTestOpen), ads.currInterName,
        video ? video->currVideoName : "0", AdsManager::kAppVersion, AdBridge::instance().GetBuildNumber(),
        AppPauseHandler::instance().BGStateValue(), preload ? static_cast<int>(preload->P1Timer) : 0,
        preload ? static_cast<int>(preload->P2Timer) : 0);
}

void InterTiming::ShowLog() {
    if (!Common::logOpen) {
        // Closing the log clears the count, so after reopening a full HALF_TARGET_FRAME updates
        // pass before the text is written.
        frame_count = 0;
        return;
    }
    if (++frame_count < HALF_TARGET_FRAME)
        return;
    frame_count = 0;
    // Looked up each time: the log belongs to the scene, which a reload replaces under this kept node.
    engine::Node* log = FindObject("OstraUI", "LogShowText");
    if (log)
        log->SetActive(true);
    if (auto* text = log ? log->Get<engine::UiText>() : nullptr) {
        text->color = Configuration::logColor;
        text->text = LogText();
    }
}

void InterTiming::OnAdStarted(const std::string& adType) {
    if (const auto& hook = AdsManager::instance().adShowStarted)
        hook(adType);
}

// Reads the network number out of the text to find its group and resets that group's preload timer
// through ReseTimerHalfTime. The finish hook runs afterwards, even when the text is not a number.
void InterTiming::OnAdFinished(const std::string& adType) {
    int network = 0;
    const char* end = adType.data() + adType.size();
    auto [at, err] = std::from_chars(adType.data(), end, network);
    // The whole text has to be the number: "7" passes, while "7x" stops before the end and an
    // empty string gives an error, so neither touches a timer.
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
