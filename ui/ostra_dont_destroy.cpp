// The single ad-keeper object and its forwarding to ad mediation and the rewarded-video controller.
#include "ui/ostra_dont_destroy.h"

#include "ads/ads_manager.h"
#include "ads/video_ad.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

void OstraDontDestroy::Awake() {
    ClaimKeptInstance(instance, *this);
}

void OstraDontDestroy::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void OstraDontDestroy::PreLoadInter() {
    AdsManager::instance().PreLoadInter();
}

void OstraDontDestroy::PreLoadVideo() {
    VideoAD::PreLoadVideo();
}

}  // namespace OstraLib
