// What each activity report does.
#include "ads/android_plugin_callback.h"

#include "ads/ad_bridge.h"
#include "ads/inter_timing.h"
#include "ads/video_ad.h"
#include "engine/core/log.h"

namespace OstraLib {

void AndroidPluginCallback::onOpened(int network, const std::string& message) {
    engine::Log("--callback {}", message);
    InterTiming::OnAdStarted(std::to_string(network));
    AdBridge::instance().LockAding();
}

void AndroidPluginCallback::onClosed(int network, const std::string& message) {
    engine::Log("--callback {}", message);
    InterTiming::OnAdFinished(std::to_string(network));
    AdBridge::instance().UnlockAding();
}

void AndroidPluginCallback::onRewarded(int, const std::string& message) {
    engine::Log("--callback {}", message);
    if (VideoAD::instance)
        VideoAD::instance->RewardedVideoCallback();
}

void AndroidPluginCallback::onFailed(int, const std::string& message) {
    engine::Log("--callback {}", message);
    // A show that failed left no ad on screen; the lock its show set must not outlive it.
    if (AdBridge::instance().IsAding())
        AdBridge::instance().UnlockAding();
    if (VideoAD::instance)
        VideoAD::instance->RewardVideoFail();
}

}  // namespace OstraLib
