// Forwarding the screens' video requests.
#include "ui/ads_time_counter.h"

#include "ads/video_ad.h"
#include "engine/scene/single_instance.h"

// Keeps one scene instance that hands a placement name on to the video controller; static calls go
// through that instance, and a request is dropped when either is absent.
void AdsTimeCounter::Awake() {
    engine::ClaimInstance(instance, *this);
}

void AdsTimeCounter::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void AdsTimeCounter::ShowAdVideo(const std::string& position) {
    if (OstraLib::VideoAD::instance)
        OstraLib::VideoAD::instance->ShowADVideo(position);
}

void AdsTimeCounter::Show(const std::string& position) {
    if (instance)
        instance->ShowAdVideo(position);
}
