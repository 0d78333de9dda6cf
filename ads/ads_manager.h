// Ad mediation for banners and interstitials: the weighted ad tables, their group tables, the choice of a
// network and the dispatch of shows, preloads and readiness to the network bridges.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_type.h"
#include "ads/version_ad.h"

namespace OstraLib {

class AdsManager {
  public:
    // Run with the network as decimal text when any ad opens or closes.
    using AdEvent = std::function<void(const std::string& adType)>;
    // The app version the show reports carry, followed by "_" and the ad kind's table version.
    static constexpr std::string_view kAppVersion = "1.0.0";

    static AdsManager& instance();
    AdsManager();

    AdTable banners_amount;
    AdTable inters_amount;
    AdTable ad_videos;
    VersionAdGroups bannerDict;
    VersionAdGroups interDict;
    int currBanner = AD_NONE;
    int currInter = AD_NONE;
    std::string currInterName = "0";
    AdEvent adShowStarted;
    AdEvent adShowFinished;
    static inline bool bannerAutoShow = true;

    // Starts every switched-on network.
    void InitAd();
    // Applies the first record: its entries, then the group tables of all three kinds, then switches on
    // the networks that gained interstitial weight.
    void SetAdValue(const std::vector<AdItem>& adData);
    void SetBannerValue(int index, const std::string& adName, int value, int group);
    void SetInterValue(int index, const std::string& adName, int value, int group);
    void SetVideoValue(int index, const std::string& adName, int value, int group);
    void GenVersionAdGroup();
    void AdEnableInit();

    bool IsBannerReady(int type) const;
    bool IsInterReady(int type) const;
    // Some network with interstitial weight is ready.
    bool IsInterReady() const;
    bool IsInterGroupReady(const std::string& groupKey) const;
    bool IsInterGroupContainsAdType(const std::string& groupKey, int type) const;
    int GetInterAmount(int type) const;
    int GetBannerAmount(int type) const;
    // Interstitial group of the network; 0 when it has no entry.
    int GetGroupByAdType(int type) const;
    std::vector<VersionAd> GetInterVersionAdsGroup(const std::string& groupKey) const;
    std::vector<VersionAd> GetInterVersionAdsOthers() const;

    // The network to serve, AD_NONE when none is ready.
    int GenBanner();
    int GenInter();
    int GenBannerSub(const std::vector<VersionAd>& items);
    int GenInterSub(const std::vector<VersionAd>& items);

    void PreLoadInter(int type);
    void PreLoadInter();
    void PreLoadBanner(int type);
    // With no banner ready, whatever banner is up stays up.
    void ShowADBanner(BannerAlign by);
    void RemoveADBanner();
    // With no interstitial ready, nothing is shown and nothing is reported.
    void ShowADInter();

    void SetAdStarted(AdEvent event) { adShowStarted = std::move(event); }
    void SetAdFinished(AdEvent event) { adShowFinished = std::move(event); }
    const AdTable& GetCurrentBanners() const { return banners_amount; }
    const AdTable& VideoVersionAds() const { return ad_videos; }
    void PrintBannerValue() const;
    void PrintInterValue() const;
};

}  // namespace OstraLib
