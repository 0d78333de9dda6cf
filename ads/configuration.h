// The ad layer's built-in settings.
#pragma once

#include <array>

#include "ads/ad_type.h"

namespace OstraLib {

class Configuration {
  public:
    // Created on first use; creating it installs the two empty ad-show hooks in AdsManager.
    static Configuration& instance();

    // The enable table AdBridge starts from.
    static inline std::array<int, AD_NUM> adEnableAdnroid = kDefaultAdEnable;

    // Ad-table versions; the show reports end with them.
    static constexpr int AD_INTER_VERSION = 3;
    static constexpr int AD_VIDEO_VERSION = 3;

    // Copies the default enable table into AdBridge, slot by slot.
    void InitDefaultAdEnable() const;

  private:
    Configuration();
};

}  // namespace OstraLib
