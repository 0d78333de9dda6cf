/*
 * Answers the interstitial and video show calls with a log line telling whether the unit's loaded
 * flag is up; nothing is displayed.
 */
#include "ads/competitor_units.h"

#include "engine/core/log.h"

namespace OstraLib {

void FacebookAds::ShowInter() const {
    engine::Log("--facebook inter {}ready to show {}", isInterLoaded ? "" : "not ", adName);
}

void FacebookAds::ShowVideo() const {
    engine::Log("--facebook video {}ready to show {}", isVideoLoaded ? "" : "not ", adName);
}

}  // namespace OstraLib
