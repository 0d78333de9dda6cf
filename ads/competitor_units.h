// One tier of the direct ad units: a Facebook unit and an AdMob unit that the game drives itself. On the
// desktop neither loads anything, so their loaded flags stay down.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace OstraLib {

// Readiness is just the three public loaded flags; no method here raises them, so calling a load
// or show method changes no answer.
class FacebookAds {
  public:
    // Four strings in a row are easy to swap: the name comes first, then the interstitial, banner
    // and video ids. They are taken by value and moved into the members.
    FacebookAds(engine::Node* ownerNode, std::string name, std::string inter, std::string banner,
                std::string video)
        : owner(ownerNode),
          INTER_ID(std::move(inter)),
          BANNER_ID(std::move(banner)),
          VIDEO_ID(std::move(video)),
          adName(std::move(name)) {}

    // Not owned: the class stores the pointer and does not delete the node.
    engine::Node* owner;
    std::string INTER_ID;
    std::string BANNER_ID;
    std::string VIDEO_ID;
    bool isInterLoaded = false;
    bool isVideoLoaded = false;
    bool isBannerLoaded = false;
    bool isReward = false;
    std::string adName;

    void InitInter() {}
    void InitVideo() {}
    void InitBanner() {}
    // Leaves isInterLoaded as it is, so CompetitorSetup's refill finds the same tier not ready and
    // picks it again on the next call.
    void LoadInter() {}
    void LoadVideo() {}
    bool InterReady() const { return isInterLoaded; }
    bool VideoReady() const { return isVideoLoaded; }
    bool bannerReady() const { return isBannerLoaded; }
    void ShowInter() const;
    void ShowVideo() const;
    void ShowBanner() const {}
    void HiddenBanner() const {}
};

// Holds no state but its name, and its readiness answers are constants. CompetitorSetup asks only
// whether the object exists.
class AdmobAds {
  public:
    explicit AdmobAds(std::string name) : adName(std::move(name)) {}

    std::string adName;

    void Init() {}
    void AdmobVideoSetup() {}
    void BannerInit(int /*yOffset*/) {}
    void BannerPreLoad() {}
    void ShowBanner() {}
    void ShowBanner(int /*yOffset*/) {}
    void HideBanner() {}
    void LoadInterstitial() {}
    void ShowInterstitial() {}
    void LoadVideo() {}
    void ShowVideo() {}
    bool IsInsterstitialReady() const { return false; }
    bool IsBannerReady() const { return false; }
    bool IsVideoReady() const { return false; }
    std::string AdapterInterName() const { return {}; }
    std::string AdapterVideoName() const { return {}; }
};

}  // namespace OstraLib
