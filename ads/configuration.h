// The ad layer's built-in settings.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ads/ad_type.h"
#include "engine/core/math.h"

namespace OstraLib {

class Configuration {
  public:
    // Created on first use; creating it installs the two empty ad-show hooks in AdsManager.
    static Configuration& instance();

    // The enable table AdBridge starts from.
    static inline std::array<int, AD_NUM> adEnableAdnroid = kDefaultAdEnable;

    // Seconds of interstitial clock between interstitials; remote key "InterPeriod".
    static inline float InterShowPeriod = 60;
    // The timing whose first interstitial chance is reported on its own.
    static inline std::string_view AFFirstInterTimingName = "MainStart";
    // Stored from the remote settings of the same names; nothing reads them on this platform.
    static inline int TouTiao_Inter = 1;
    static inline int TouTiao_Video = 1;
    // Colour of the on-screen ad log.
    static constexpr engine::Color logColor{0, 1, 0, 1};

    // Path segments of every request to the configuration service.
    static constexpr std::string_view CHANNEL = "googleplay";
    static constexpr std::string_view APP_NAME = "lumatile";
    static constexpr std::string_view BUNDLE_ID = "com.ostralab.lumatile";

    // The two leaderboards' ids, 0 the square board's and 1 the hexagon board's; the program sets them
    // from the links file (LinkSettings), so a build carries its own.
    static inline std::array<std::string, 2> LEADERBOARD_ID;

    // Ad-table versions; the ad-distribution request names them and the show reports end with them.
    static constexpr int AD_BANNER_VERSION = 3;
    static constexpr int AD_INTER_VERSION = 3;
    static constexpr int AD_VIDEO_VERSION = 3;

    // Copies the default enable table into AdBridge, slot by slot.
    void InitDefaultAdEnable() const;

  private:
    Configuration();
};

}  // namespace OstraLib
