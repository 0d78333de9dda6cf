// Rewarded-video choice, show and the turning of the activity's reports into the registered callbacks.
#include "ads/video_ad.h"

#include <algorithm>
#include <array>

#include "ads/ad_bridge.h"
#include "ads/ad_draw.h"
#include "ads/ad_host.h"
#include "ads/ad_track.h"
#include "ads/ads_manager.h"
#include "ads/android_plugin_callback.h"
#include "ads/inter_timing.h"
#include "ads/native_activity.h"
#include "ads/network_bridge.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "services/timer.h"
#include "services/track_event.h"

namespace OstraLib {
namespace {

// The networks whose readiness VideoReady asks, in its order.
constexpr std::array<int, 8> kVideoNetworks = {AD_ADMOB,    AD_CHARTBOOST, AD_VUNGLE,    AD_IRONSRC,
                                               AD_APPLOVIN, AD_FACEBOOK,   AD_BYTEDANCE, AD_COMPETITOR};

}  // namespace

void VideoAD::Awake() {
    engine::ClaimInstance(instance, *this);
    AdHost::engine = engine();
    if (!callbackSetDone) {
        // Static, so the pointer handed to the activity stays valid after this node and its scene
        // are gone.
        static AndroidPluginCallback callback;
        NativeActivity::Instance()->Call("setCallBackListener", static_cast<PluginCallback*>(&callback));
        callbackSetDone = true;
    }
}

void VideoAD::Start() {
    currVideoName = std::string("0");  // not the bare literal: GCC 12 warns falsely on it here
    // The groups are a copy of the video table as it stands now. After the table changes,
    // GenVersionAdGroup must run again, or draws keep the old grouping while GetVideoAmount
    // already asks for the new weights.
    GenVersionAdGroup();
}

void VideoAD::OnDestroy() {
    // When a newer controller holds the slot, AdHost::engine belongs to it too and must stay set.
    if (instance != this)
        return;
    instance = nullptr;
    AdHost::engine = nullptr;
}

void VideoAD::SetRewardCallback(VideoCallback callback) {
    engine::Log("--set reward callback");
    rewardCallback = std::move(callback);
}

void VideoAD::SetFailCallback(VideoCallback callback) {
    failRewardCallback = std::move(callback);
}

void VideoAD::SetReliveCallback(VideoCallback callback) {
    reliveCallback = std::move(callback);
}

void VideoAD::ShowADVideo(const std::string& position) {
    LoadingActive();
    // Started before CheckAD, because the fail callback can run inside that call. The failure path
    // does not hide the overlay itself, so this timer takes it down if the callback does not.
    Timer::createTimer(engine()->scene(), "Wait10SecondFinishedTimer").startTiming(kOverlaySeconds, [this] {
        WaitFor10Second();
    });
    CheckAD(position);
}

void VideoAD::CheckAD(const std::string& position) {
    // Stored before anything is shown: RewardedVideoCallback reads it later to decide when the
    // overlay goes.
    videoIndex = GenRewardVideo();
    if (videoIndex == AD_NONE) {
        engine::Log("--ALL VIDEO NOT READY!");
        if (failRewardCallback) {
            // Runs a copy, since the callback may register a new fail callback, and replacing the
            // stored function while it executes would destroy it under its own feet. The relive
            // and reward callbacks are copied for the same reason.
            VideoCallback fail = failRewardCallback;
            fail();
        }
        return;
    }
    currVideoName = std::string(AdTypeTag(videoIndex));
    AdTrack::TrackVideoShow(videoIndex);
    // A rewarded video is an ad break: the next interstitial waits a whole period from here.
    if (InterTiming::Instance)
        InterTiming::Instance->ResetSaveTime();
    TrackEvent::Track("RewardedAdsPos", "Position", position);
    engine::Log("--show video {}", AD_NAME[static_cast<size_t>(videoIndex)]);
    // Last, so that a report arriving during the call finds videoIndex and currVideoName already
    // set.
    NetworkBridge::Of(videoIndex).ShowVideo();
}

bool VideoAD::VideoReady() const {
    return std::any_of(kVideoNetworks.begin(), kVideoNetworks.end(),
                       [this](int type) { return IsRewardVideoReady(type); });
}

bool VideoAD::IsRewardVideoReady(int type) const {
    // These three count as never ready, and their bridges are not even asked.
    if (type == AD_GDT || type == AD_LUDO || type == AD_UPLTV)
        return false;
    // A loaded video alone is not enough: a network with weight 0 is refused here, which keeps it
    // out of VideoReady, the draws and the preferred choice alike.
    return NetworkBridge::Of(type).IsVideoReady() && GetVideoAmount(type) > 0;
}

int VideoAD::GetVideoAmount(int type) const {
    return GetAmountById(AdsManager::instance().VideoVersionAds(), type);
}

int VideoAD::GenRewardVideo() {
    int preferred = AdBridge::instance().GetTestAdVideo();
    // A preference skips the draw but not the readiness test. A negative value, or a preferred
    // network that is not ready, falls through to the draw over videoDict.
    if (preferred >= 0 && IsRewardVideoReady(preferred))
        return preferred;
    return DrawFromGroups(
        videoDict, [this](int type) { return IsRewardVideoReady(type); }, "video");
}

int VideoAD::GenVideoSub(const std::vector<VersionAd>& items) {
    return DrawInGroup(
        items, [this](int type) { return IsRewardVideoReady(type); }, "video");
}

void VideoAD::GenVersionAdGroup() {
    videoDict = GroupAdTable(AdsManager::instance().VideoVersionAds());
}

bool VideoAD::IsVideoGroupReady(const std::string& groupKey) const {
    std::vector<VersionAd> group = GroupOf(videoDict, groupKey);
    // An unknown key gives an empty group, for which the answer is false.
    return std::any_of(group.begin(), group.end(),
                       [this](const VersionAd& e) { return IsRewardVideoReady(e.i); });
}

bool VideoAD::IsVideoGroupContainsAdType(const std::string& groupKey, int type) const {
    return GroupContains(videoDict, groupKey, type);
}

std::vector<VersionAd> VideoAD::GetVideoVersionAdsGroup(const std::string& groupKey) const {
    return GroupOf(videoDict, groupKey);
}

std::vector<VersionAd> VideoAD::GetVideoVersionAdsOthers() const {
    return OtherGroups(videoDict);
}

void VideoAD::PreLoadVideo(int type) {
    NetworkBridge::Of(type).PreLoadVideo();
}

void VideoAD::PreLoadVideo() {
    engine::Log("--start preload video");
    // Asks each network number below AD_NUM, whatever its weight; weights matter only when a video
    // is chosen.
    for (int type = 0; type < AD_NUM; ++type)
        PreLoadVideo(type);
}

void VideoAD::RewardedVideoCallback() {
    engine::Log("The ad was successfully shown.");
    // callbackType picks one callback and there is no fallback: in relive mode a missing
    // reliveCallback ends the report here, even if a rewardCallback is registered.
    if (callbackType == CallbackType::ReliveCallBack) {
        if (!reliveCallback) {
            engine::Log("--rewardlive callback null ");
            return;
        }
        // Hidden before the callback runs, because the callback may start another video, and
        // hiding afterwards would take down the new overlay.
        LoadingInactive();
        VideoCallback relive = reliveCallback;
        relive();
        return;
    }
    // Without a reward callback AdMob's overlay stays up until its 10 s timer.
    if (videoIndex != AD_ADMOB)
        LoadingInactive();
    if (!rewardCallback) {
        engine::Log("--reward callback null ");
        return;
    }
    engine::Log("--exe reward callback");
    LoadingInactive();
    VideoCallback reward = rewardCallback;
    reward();
}

void VideoAD::RewardVideoFail() {
    // The same callback serves reward and relive requests; callbackType is not looked at.
    if (failRewardCallback) {
        VideoCallback fail = failRewardCallback;
        fail();
    }
}

void VideoAD::WaitFor10Second() {
    // The reward path may have hidden the overlay before the ten seconds were up.
    if (Loading && Loading->activeInHierarchy())
        LoadingInactive();
}

void VideoAD::TrackADFail(const std::string& eventId) {
    TrackEvent::Track(eventId);
}

void VideoAD::PrintVideoValue() const {
    engine::Log("{}", FormatAdTable("video", AdsManager::instance().VideoVersionAds()));
}

}  // namespace OstraLib
