// The analytics facade's ad reports: shows of interstitials and videos, and interstitial chances.
#pragma once

#include <string>
#include <string_view>

namespace OstraLib {

struct AdTrack {
    // "AD_IRONSRC" + app version + "_" + the table version: "AD_IRONSRC1.0.0_3".
    static std::string ShowValue(int ad, int tableVersion);
    // "show_inter" / "show_video" with "ad_name"; shows of the direct units go to AdMultiTrackEvent.
    static void TrackInterShow(int ad);
    static void TrackVideoShow(int ad);
    // "InterShouldShow", then "InterShow" with "_NO" (no interstitial ready), "_G1" (group 1 ready), "_G2"
    // (group 2) or "_GO" (another group); the first chance's pair is "InterFirstShouldShow" and
    // "InterFirstShow". The timing name is not reported.
    static void AFTrackCommonInterShow(std::string_view timingName);
    static void AFTrackplayFirstInterShow(std::string_view timingName);
    static std::string_view InterReadySuffix();
};

}  // namespace OstraLib
