// The single ad-keeper object and its forwarding to ad mediation and the rewarded-video controller.
#include "ui/ostra_dont_destroy.h"

#include "ads/ads_manager.h"
#include "ads/video_ad.h"
#include "engine/scene/node.h"

namespace OstraLib {

void OstraDontDestroy::Awake() {
    if (instance && instance != this) {
        node().Destroy();
        return;
    }
    instance = this;
    node().DontDestroyOnLoad();
}

void OstraDontDestroy::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void OstraDontDestroy::PreLoadInter() {
    AdsManager::instance().PreLoadInter();
}

void OstraDontDestroy::PreLoadVideo() {
    VideoAD::PreLoadVideo();
}

}  // namespace OstraLib
