// Banner and interstitial mediation.
#include "ads/ads_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_bridge.h"
#include "ads/ad_draw.h"
#include "ads/ad_track.h"
#include "ads/configuration.h"
#include "ads/network_bridge.h"
#include "ads/video_ad.h"
#include "engine/core/log.h"
#include "services/track_event.h"

namespace OstraLib {
namespace {

// Both arrays are indexed by network. All banners share group 1, so their weights alone decide.
// For interstitials, networks 0, 1, 4, 9 and 10 are in group 1, networks 2, 5 and 8 in group 2,
// network 6 in group 3, and 3 and 7 in group 4.
constexpr std::array<int, AD_NUM> kBannerGroups = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<int, AD_NUM> kInterGroups = {1, 1, 2, 4, 1, 2, 3, 4, 2, 1, 1};

}  // namespace

AdsManager& AdsManager::instance() {
    static AdsManager manager;
    return manager;
}

// Videos start with the interstitial groups. The group tables are built at once so that draws work
// before any remote record arrives.
AdsManager::AdsManager()
    : banners_amount(DefaultAdTable(kBannerGroups)),
      inters_amount(DefaultAdTable(kInterGroups)),
      ad_videos(DefaultAdTable(kInterGroups)) {
    GenVersionAdGroup();
}

void AdsManager::InitAd() {
    // With the default enable table this starts networks 2, 4 and 5. The others wait until
    // AdEnableInit finds interstitial weight for them.
    for (int type = 0; type < AD_NUM; ++type)
        if (AdBridge::instance().IsAdEnable(type) > 0)
            NetworkBridge::Of(type).Init();
}

void AdsManager::SetAdValue(const std::vector<AdItem>& adData) {
    if (adData.empty())
        return;
    const AdItem& record = adData.front();
    for (const VersionAd& e : record.banners)
        SetBannerValue(e.i, e.n, e.a, e.g);
    for (const VersionAd& e : record.inters)
        SetInterValue(e.i, e.n, e.a, e.g);
    for (const VersionAd& e : record.videos)
        SetVideoValue(e.i, e.n, e.a, e.g);
    // The calls above change only the flat tables, while the draws walk the group tables. Without
    // this rebuild a new weight or group would not decide which networks are offered.
    GenVersionAdGroup();
    if (VideoAD::instance)
        VideoAD::instance->GenVersionAdGroup();
    // Reads the interstitial table, so it must follow the new entries.
    AdEnableInit();
}

// Changes the flat table alone, like the two setters below; a caller outside SetAdValue has to run
// GenVersionAdGroup afterwards.
void AdsManager::SetBannerValue(int index, const std::string& adName, int value, int group) {
    SetAdTableValue(banners_amount, index, adName, value, group);
}

void AdsManager::SetInterValue(int index, const std::string& adName, int value, int group) {
    SetAdTableValue(inters_amount, index, adName, value, group);
}

void AdsManager::SetVideoValue(int index, const std::string& adName, int value, int group) {
    SetAdTableValue(ad_videos, index, adName, value, group);
}

void AdsManager::GenVersionAdGroup() {
    bannerDict = GroupAdTable(banners_amount);
    interDict = GroupAdTable(inters_amount);
}

void AdsManager::AdEnableInit() {
    AdBridge& bridge = AdBridge::instance();
    // Only interstitial weight switches a network on; banner or video weight alone does not. The
    // test for 0 keeps a second record from starting a network again, and an entry whose weight
    // falls to 0 does not switch its network off.
    for (const VersionAd& entry : inters_amount)
        if (entry.a > 0 && IsAdType(entry.i) && bridge.IsAdEnable(entry.i) == 0) {
            bridge.SetAdEnable(entry.i, 1);
            NetworkBridge::Of(entry.i).Init();
        }
}

bool AdsManager::IsBannerReady(int type) const {
    return NetworkBridge::Of(type).IsBannerReady();
}

bool AdsManager::IsInterReady(int type) const {
    return NetworkBridge::Of(type).IsInterReady();
}

bool AdsManager::IsInterReady() const {
    // Networks of weight 0 are left out because the draw can never pick them; counting them would
    // announce an interstitial that GenInter does not deliver.
    return std::any_of(inters_amount.begin(), inters_amount.end(),
                       [this](const VersionAd& e) { return e.a > 0 && IsInterReady(e.i); });
}

bool AdsManager::IsInterGroupReady(const std::string& groupKey) const {
    std::vector<VersionAd> group = GroupOf(interDict, groupKey);
    // The weight is taken from the flat table by network, so the answer follows the same weights
    // as the draw.
    return std::any_of(group.begin(), group.end(),
                       [this](const VersionAd& e) { return IsInterReady(e.i) && GetInterAmount(e.i) > 0; });
}

bool AdsManager::IsInterGroupContainsAdType(const std::string& groupKey, int type) const {
    return GroupContains(interDict, groupKey, type);
}

int AdsManager::GetInterAmount(int type) const {
    return GetAmountById(inters_amount, type);
}

int AdsManager::GetBannerAmount(int type) const {
    return GetAmountById(banners_amount, type);
}

int AdsManager::GetGroupByAdType(int type) const {
    auto it = std::find_if(inters_amount.begin(), inters_amount.end(),
                           [type](const VersionAd& e) { return e.i == type; });
    return it == inters_amount.end() ? 0 : it->g;
}

std::vector<VersionAd> AdsManager::GetInterVersionAdsGroup(const std::string& groupKey) const {
    return GroupOf(interDict, groupKey);
}

std::vector<VersionAd> AdsManager::GetInterVersionAdsOthers() const {
    return OtherGroups(interDict);
}

// Each call draws afresh, so two calls in a row may name different networks. Callers that need the
// choice again must keep it, as ShowADBanner does in currBanner.
int AdsManager::GenBanner() {
    return DrawFromGroups(
        bannerDict, [this](int type) { return IsBannerReady(type); }, "banner");
}

int AdsManager::GenInter() {
    return DrawFromGroups(
        interDict, [this](int type) { return IsInterReady(type); }, "inter");
}

int AdsManager::GenBannerSub(const std::vector<VersionAd>& items) {
    return DrawInGroup(
        items, [this](int type) { return IsBannerReady(type); }, "banner");
}

int AdsManager::GenInterSub(const std::vector<VersionAd>& items) {
    return DrawInGroup(
        items, [this](int type) { return IsInterReady(type); }, "inter");
}

void AdsManager::PreLoadInter(int type) {
    NetworkBridge::Of(type).PreLoadInter();
}

// Asks every network, whatever its weight and enable state; AdRequestTimer is the one that filters
// by weight.
void AdsManager::PreLoadInter() {
    engine::Log("--start preload inter");
    for (int type = 0; type < AD_NUM; ++type)
        PreLoadInter(type);
}

void AdsManager::PreLoadBanner(int type) {
    const NetworkBridge& bridge = NetworkBridge::Of(type);
    if (bridge.bannerCapable())
        bridge.PreLoadBanner();
}

void AdsManager::ShowADBanner(BannerAlign by) {
    int offset = by == BOTTOM_Y_15 ? -15 : 0;
    // When nothing is ready this becomes AD_NONE although an earlier banner may still be up, so
    // currBanner does not tell whether the screen is free.
    currBanner = GenBanner();
    if (currBanner == AD_NONE)
        return;
    // The other networks' banners go first, so that two networks do not show one at the same time.
    // The chosen network is left out and its banner is not taken down just before the show.
    for (int type = 0; type < AD_NUM; ++type)
        if (type != currBanner && NetworkBridge::Of(type).bannerCapable())
            NetworkBridge::Of(type).RemoveBanner();
    NetworkBridge::Of(currBanner).ShowBanner(offset);
}

void AdsManager::RemoveADBanner() {
    engine::Log("--ads remove banner");
    // Every banner-capable network is told, not just currBanner, since currBanner can be AD_NONE
    // while a banner is up.
    for (int type = 0; type < AD_NUM; ++type)
        if (NetworkBridge::Of(type).bannerCapable())
            NetworkBridge::Of(type).RemoveBanner();
}

void AdsManager::ShowADInter() {
    currInter = GenInter();
    if (currInter == AD_NONE)
        return;
    // Two letters, such as "IR" for network 4. When nothing is ready the name of the previous
    // interstitial stays.
    currInterName = std::string(AdTypeTag(currInter));
    // Reported before the show is requested, so the event counts shows handed to a network, not
    // ads confirmed as opened.
    AdTrack::TrackInterShow(currInter);
    NetworkBridge::Of(currInter).ShowInter();
}

void AdsManager::PrintBannerValue() const {
    engine::Log("{}", FormatAdTable("banner", banners_amount));
}

void AdsManager::PrintInterValue() const {
    engine::Log("{}", FormatAdTable("inter", inters_amount));
}

}  // namespace OstraLib
