// Rewarded videos asked for from the screens.
#include "ui/screens/rewarded_video.h"

#include "ads/video_ad.h"
#include "board/global_value.h"
#include "engine/core/log.h"
#include "ui/ads_time_counter.h"
#include "ui/pop_tip_ui.h"

// Connects the screens' video buttons with the ad layer. ShowVideo stores the caller's callbacks
// and starts the video under a position name; TellNoVideo is the shared notice for failures, which
// also ends both loading displays.
void TellNoVideo() {
    if (PopTipUI::instance) {
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? "暂无资源" : "Not Ready");
        PopTipUI::instance->LoadingInactive();
    }
    if (OstraLib::VideoAD::instance)
        OstraLib::VideoAD::instance->LoadingInactive();
}

void FailedCallBack() {
    TellNoVideo();
    engine::Log("video call back failed");
}

void ShowVideo(std::function<void()> reward, const std::string& position, std::function<void()> failed) {
    OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    if (!video)
        return;
    // Both callbacks are in place before Show, so the outcome reaches the screen that asked.
    video->SetRewardCallback(std::move(reward));
    video->SetFailCallback(std::move(failed));
    AdsTimeCounter::Show(position);
}

// False as well when there is no VideoAD at all.
bool VideoReady() {
    return OstraLib::VideoAD::instance && OstraLib::VideoAD::instance->VideoReady();
}
