// The callback object the activity reports ad events to: it sets and releases the ad-showing lock, runs the
// ad hooks and hands rewards and failures to the rewarded-video controller.
#pragma once

#include "ads/native_activity.h"

namespace OstraLib {

class AndroidPluginCallback final : public PluginCallback {
  public:
    void onOpened(int network, const std::string& message) override;
    void onClosed(int network, const std::string& message) override;
    void onRewarded(int network, const std::string& message) override;
    void onFailed(int network, const std::string& message) override;
};

}  // namespace OstraLib
