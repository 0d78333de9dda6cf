// The share sheet through the activity.
#include "ads/gp_share.h"

#include "ads/link_settings.h"
#include "ads/native_activity.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

// Passes a headline and a text to the activity, either the caller's own or OnShare's fixed ones.
void GPShare::Awake() {
    engine::ClaimInstance(instance, *this);
}

void GPShare::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void GPShare::Start() {
    LogPluginClass();
}

void GPShare::LogPluginClass() {
    engine::Log("{}",
                NativeActivity::Registered() ? "sharePluginClass is not null" : "sharePluginClass is null");
}

void GPShare::ShareToAndroid(const std::string& title, const std::string& msgText) {
    NativeActivity::Instance()->Call("share", title, std::string(), msgText);
}

void GPShare::OnShare() {
    // Before the links are set makerSite is empty, so the text ends in two blanks.
    ShareToAndroid("我的分享！", "快来和我一起玩吧.  " + Links().makerSite);
}

}  // namespace OstraLib
