// The per-network enable table and the access to the ad-showing lock.
#pragma once

#include <array>
#include <string>

#include "ads/ad_type.h"

namespace OstraLib {

class AdBridge {
  public:
    static AdBridge& instance();

    // Non-zero: the network is switched on. Guarded bridges answer "not ready" for a switched-off one.
    std::array<int, AD_NUM> adEnableAndroid = kDefaultAdEnable;

    void SetAdEnable(int adTypeIndex, int val);
    int IsAdEnable(int adTypeIndex) const;  // 0 outside 0..10
    void LockAding();
    void UnlockAding();
    bool IsAding() const;
    // The direct units' first-load tiers (0 HIGH, 1 MID, 2 LOW); dropped when the scene has no direct units.
    void SetInterLoadPriority(int priority);
    void SetVideoLoadPriority(int priority);
    // The package's version code as decimal text; the desktop build is 1.
    std::string GetBuildNumber() const { return "1"; }
    // The network the rewarded-video controller tries before any group.
    int GetTestAdVideo() const { return AD_FACEBOOK; }
};

}  // namespace OstraLib
