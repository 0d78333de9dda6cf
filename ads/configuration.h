// The ad layer's settings: built-in values the remote configuration may overwrite, and the constants every
// configuration request and tracking value is built from.
#pragma once

#include <array>
#include <string_view>

#include "ads/ad_type.h"

namespace OstraLib {

class Configuration {
  public:
    // Created on first use; creating it installs the two empty ad-show hooks in AdsManager.
    static Configuration& instance();

    // Seconds of interstitial clock between two interstitials; remote key "InterPeriod".
    static inline float InterShowPeriod = 60;
    // The timing name whose first interstitial chance attribution hears about separately.
    static inline std::string_view AFFirstInterTimingName = "MainStart";
    static inline int TouTiao_Inter = 1;
    static inline int TouTiao_Video = 1;
    // The enable table AdBridge starts from.
    static inline std::array<int, AD_NUM> adEnableAdnroid = kDefaultAdEnable;

    static constexpr std::string_view CHANNEL = "googleplay";
    static constexpr std::string_view APP_NAME = "lumatile";
    static constexpr std::string_view BUNDLE_ID = "com.ostralab.lumatile";
    static constexpr int AD_BANNER_VERSION = 3;
    static constexpr int AD_INTER_VERSION = 3;
    static constexpr int AD_VIDEO_VERSION = 3;

    // Copies the default enable table into AdBridge, slot by slot.
    void InitDefaultAdEnable() const;

  private:
    Configuration();
};

}  // namespace OstraLib
