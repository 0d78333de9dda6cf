/*
 * Turns ad shows and interstitial chances into analytics events. A show report combines the app
 * version with the table version that Configuration holds at that moment, and the direct units
 * take their own route with a label of their own. A chance report sends a fixed event and then a
 * second one whose suffix is worked out by asking AdsManager what is ready, so its result depends
 * on when it is called.
 */
#include "ads/ad_track.h"

#include <fmt/format.h>

#include "ads/ad_type.h"
#include "ads/ads_manager.h"
#include "ads/competitor_setup.h"
#include "ads/configuration.h"
#include "services/track_event.h"

namespace OstraLib {

std::string AdTrack::ShowValue(int ad, int tableVersion) {
    return fmt::format("{}{}_{}", AdTypeName(ad), AdsManager::kAppVersion, tableVersion);
}

void AdTrack::TrackInterShow(int ad) {
    std::string version = fmt::format("{}_{}", AdsManager::kAppVersion, Configuration::AD_INTER_VERSION);
    if (ad == AD_COMPETITOR) {
        // The label carries no network name here: "1.0.0_3" where another network would send
        // "AD_IRONSRC1.0.0_3".
        AdMultiTrackEvent::CompetitorInterTrack("show_inter", "ad_name", version);
        return;
    }
    TrackEvent::Track("show_inter", "ad_name", ShowValue(ad, Configuration::AD_INTER_VERSION));
}

void AdTrack::TrackVideoShow(int ad) {
    std::string version = fmt::format("{}_{}", AdsManager::kAppVersion, Configuration::AD_VIDEO_VERSION);
    if (ad == AD_COMPETITOR) {
        AdMultiTrackEvent::CompetitorVideoTrack("show_video", "ad_name", version);
        return;
    }
    TrackEvent::Track("show_video", "ad_name", ShowValue(ad, Configuration::AD_VIDEO_VERSION));
}

std::string_view AdTrack::InterReadySuffix() {
    const AdsManager& ads = AdsManager::instance();
    // The order of the tests decides the suffix: group 1 hides group 2 when both are ready, and
    // "_GO" is left for a ready network found in neither.
    if (!ads.IsInterReady())
        return "_NO";
    if (ads.IsInterGroupReady("1"))
        return "_G1";
    if (ads.IsInterGroupReady("2"))
        return "_G2";
    return "_GO";
}

void AdTrack::AFTrackCommonInterShow(std::string_view) {
    TrackEvent::AFTrack("InterShouldShow");
    TrackEvent::AFTrack(fmt::format("InterShow{}", InterReadySuffix()));
}

void AdTrack::AFTrackplayFirstInterShow(std::string_view) {
    TrackEvent::AFTrack("InterFirstShouldShow");
    TrackEvent::AFTrack(fmt::format("InterFirstShow{}", InterReadySuffix()));
}

}  // namespace OstraLib
