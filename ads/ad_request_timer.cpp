// The preload clocks and the requests they make.
#include "ads/ad_request_timer.h"

#include <algorithm>
#include <initializer_list>

#include "ads/ads_manager.h"
#include "ads/video_ad.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

void AdRequestTimer::Awake() {
    ClaimKeptInstance(instance, *this);
}

void AdRequestTimer::Start() {
    P1Timer = P2Timer = P3Timer = P4Timer = OtherTimer = 0;
}

void AdRequestTimer::Update() {
    engine::Engine* eng = engine();
    if (!eng || eng->applicationPaused())
        return;
    int rate = eng->clock.targetFrameRate;
    // A frame after an idle sleep stands for several: each of them ticks, as if it had run.
    for (int step = 0; step < eng->clock.frameSteps(); ++step) {
        for (FrameClock* clock : {&P1Timer, &P2Timer, &P3Timer, &P4Timer, &OtherTimer})
            clock->Tick(rate);
        // The list is rebuilt on each step because it carries copies of the periods, so a period
        // changed by the settings counts from the next step.
        for (const GroupClock& g : GroupClocks()) {
            if (g.clock < static_cast<float>(g.period))
                continue;
            // clock is a reference member, so this zeroes the timer itself although g is const.
            g.clock = 0;
            AdRequest(std::to_string(g.group));
            if (g.group == 1)
                AdBannerRequest();
        }
        if (OtherTimer >= static_cast<float>(adOthersCheckTime)) {
            OtherTimer = 0;
            AdOthersRequest();
        }
    }
}

// The smallest time left over the five clocks. With P1Timer at 40 of 45, OtherTimer at 50 of 60
// and the rest at 0, the answer is 5.
float AdRequestTimer::IdleSeconds() const {
    float due = static_cast<float>(adOthersCheckTime) - OtherTimer;
    for (const GroupClock& g : const_cast<AdRequestTimer*>(this)->GroupClocks())
        due = std::min(due, static_cast<float>(g.period) - g.clock);
    // A period shortened below a clock's present value makes the difference negative; the wait is
    // then 0, as that clock is already due.
    return std::max(due, 0.0f);
}

void AdRequestTimer::OnDestroy() {
    ReleaseInstance(instance, *this);
}

// Entries of weight 0 are skipped. Interstitials do not depend on VideoAD, so they are asked for
// even when no video controller exists.
void AdRequestTimer::AdRequest(const std::string& groupKey) {
    AdsManager& ads = AdsManager::instance();
    for (const VersionAd& entry : ads.GetInterVersionAdsGroup(groupKey))
        if (entry.a > 0)
            ads.PreLoadInter(entry.i);
    if (!VideoAD::instance)
        return;
    for (const VersionAd& entry : VideoAD::instance->GetVideoVersionAdsGroup(groupKey))
        if (entry.a > 0)
            VideoAD::PreLoadVideo(entry.i);
}

void AdRequestTimer::AdBannerRequest() {
    AdsManager& ads = AdsManager::instance();
    for (int type = 0; type < AD_NUM; ++type) {
        if (ads.GetBannerAmount(type) <= 0)
            continue;
        engine::Log("--banner preload {}", AdTypeName(type));
        if (!ads.IsBannerReady(type))
            ads.PreLoadBanner(type);
    }
}

void AdRequestTimer::AdOthersRequest() {
    AdsManager& ads = AdsManager::instance();
    // Unlike AdRequest, the test goes by the amount the manager reports for the network, not by
    // the entry's own a.
    for (const VersionAd& entry : ads.GetInterVersionAdsOthers())
        if (ads.GetInterAmount(entry.i) > 0)
            ads.PreLoadInter(entry.i);
    if (!VideoAD::instance)
        return;
    for (const VersionAd& entry : VideoAD::instance->GetVideoVersionAdsOthers())
        if (VideoAD::instance->GetVideoAmount(entry.i) > 0)
            VideoAD::PreLoadVideo(entry.i);
}

// Group n must sit at index n - 1, which ReseTimerHalfTime relies on.
std::array<AdRequestTimer::GroupClock, 4> AdRequestTimer::GroupClocks() {
    return {{{1, P1Timer, adP1CheckTime},
             {2, P2Timer, adP2CheckTime},
             {3, P3Timer, adP3CheckTime},
             {4, P4Timer, adP4CheckTime}}};
}

void AdRequestTimer::ReseTimerHalfTime(int group) {
    // Keeps the index below within the array; a group outside 1 to 4 leaves the clocks alone.
    if (group < 1 || group > 4)
        return;
    GroupClock g = GroupClocks()[static_cast<size_t>(group - 1)];
    // Integer division: period 45 gives 22, so a clock at 40 goes back to 22 and leaves 23
    // seconds, while one at 10 stays as it is.
    float half = static_cast<float>(g.period / 2);
    if (g.clock > half) {
        g.clock = half;
        engine::Log("--reset ad timer {}", group);
    }
}

}  // namespace OstraLib
