// The rewarded-video controller: the one way game code asks for a video, with a reward and a fail callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_type.h"
#include "ads/version_ad.h"
#include "services/common_ui.h"

namespace OstraLib {

enum class CallbackType { RewardCallback = 0, ReliveCallBack = 1 };
using VideoCallback = std::function<void()>;

// Lives on a node of the scene; its Loading overlay shows while a video is fetched. Register the callbacks,
// then ShowADVideo(position): with no video ready the fail callback runs before it returns; otherwise the
// reward callback runs when the network reports the reward and the fail callback when it reports a failure.
// A video closed early runs neither; the overlay then hides itself after 10 s.
class VideoAD : public CommonUI {
  public:
    static constexpr float kOverlaySeconds = 10;

    static inline VideoAD* instance = nullptr;  // the most recently created
    // Registered callbacks stay until replaced, across requests.
    static inline VideoCallback rewardCallback;
    static inline VideoCallback reliveCallback;
    static inline VideoCallback failRewardCallback;
    static inline bool callbackSetDone = false;  // the activity has the callback object (once per process)
    static inline int videoIndex = AD_LUDO;      // network of the last request; AD_NONE when none was ready

    CallbackType callbackType = CallbackType::RewardCallback;
    VersionAdGroups videoDict;
    std::string currVideoName = "0";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetRewardCallback(VideoCallback callback);
    void SetFailCallback(VideoCallback callback);
    void SetReliveCallback(VideoCallback callback);
    // Shows the overlay (hidden again after 10 s at the latest) and asks the chosen network for a video.
    void ShowADVideo(const std::string& position);
    // Chooses and shows without the overlay.
    void CheckAD(const std::string& position);

    // Some network with video weight is ready: the game offers its video buttons only then.
    bool VideoReady() const;
    bool IsRewardVideoReady(int type) const;
    int GetVideoAmount(int type) const;
    // The network to show, AD_NONE when none is ready: the preferred network, else a weighted draw in the
    // first group (in key order) that yields one.
    int GenRewardVideo();
    int GenVideoSub(const std::vector<VersionAd>& items);
    void GenVersionAdGroup();
    bool IsVideoGroupReady(const std::string& groupKey) const;
    bool IsVideoGroupContainsAdType(const std::string& groupKey, int type) const;
    std::vector<VersionAd> GetVideoVersionAdsGroup(const std::string& groupKey) const;
    std::vector<VersionAd> GetVideoVersionAdsOthers() const;
    static void PreLoadVideo(int type);
    static void PreLoadVideo();

    // The activity reported onRewarded / onFailed.
    void RewardedVideoCallback();
    void RewardVideoFail();
    void WaitFor10Second();
    static void TrackADFail(const std::string& eventId);
    void PrintVideoValue() const;
};

}  // namespace OstraLib
