/*
 * Makes three tiers of Facebook and AdMob units, loads them one tier per call and shows the first
 * tier whose Facebook unit is loaded. Load picks the tier and LoadTier passes the request to both
 * its units, while readiness and showing go by the Facebook flags. The set-up and first-load flags
 * are static and so shared by the process, but the units belong to the object. Init has to come
 * first: before it the tier lookups give null and a load reaches no unit, yet still uses up the
 * first-load turn.
 */
#include "ads/competitor_setup.h"

#include "ads/ad_bridge.h"
#include "ads/ad_unit_code.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

void CompetitorSetup::Awake() {
    ClaimKeptInstance(instance, *this);
}

void CompetitorSetup::OnDestroy() {
    ReleaseInstance(instance, *this);
}

bool CompetitorSetup::Disable() {
    return AdBridge::instance().IsAdEnable(AD_COMPETITOR) == 0;
}

void CompetitorSetup::Init() {
    // The competitor slot of AdBridge's table is the off switch, read at each call; isSetup keeps
    // a second call from replacing units already in use.
    if (Disable() || isSetup)
        return;
    // The unit table may be null, so it is checked before each id is read. Only the LOW Facebook
    // unit gets ids from it.
    std::string inter = AdUnitCode::units ? AdUnitCode::units->facebookInter : "";
    std::string video = AdUnitCode::units ? AdUnitCode::units->facebookRewarded : "";
    fbAds1 = std::make_unique<FacebookAds>(&node(), "HIGH", "", "", "");
    fbAds2 = std::make_unique<FacebookAds>(&node(), "MID", "", "", "");
    fbAds3 = std::make_unique<FacebookAds>(&node(), "LOW", inter, "", video);
    amAds1 = std::make_unique<AdmobAds>("HIGH");
    amAds2 = std::make_unique<AdmobAds>("MID");
    amAds3 = std::make_unique<AdmobAds>("LOW");
    isSetup = true;
}

// Null means either a tier outside 1 to 3 or units not made yet, so callers check the pointer
// before using it.
FacebookAds* CompetitorSetup::Facebook(int tier) const {
    switch (tier) {
        case 1:
            return fbAds1.get();
        case 2:
            return fbAds2.get();
        case 3:
            return fbAds3.get();
        default:
            return nullptr;
    }
}

AdmobAds* CompetitorSetup::Admob(int tier) const {
    switch (tier) {
        case 1:
            return amAds1.get();
        case 2:
            return amAds2.get();
        case 3:
            return amAds3.get();
        default:
            return nullptr;
    }
}

bool CompetitorSetup::TierReady(int tier, bool video) const {
    FacebookAds* fb = Facebook(tier);
    if (!fb || !Admob(tier))
        return false;
    return video ? fb->isVideoLoaded : fb->isInterLoaded;
}

void CompetitorSetup::LoadTier(int tier, bool video) {
    FacebookAds* fb = Facebook(tier);
    AdmobAds* am = Admob(tier);
    // Noted before the null checks, so the log shows what was asked for, not what loaded. With
    // priority 2 and flags that stay down, two video loads give "LL".
    loadLog += (tier == 1 ? "H" : tier == 2 ? "M" : "L");
    if (video) {
        if (fb)
            fb->LoadVideo();
        if (am)
            am->LoadVideo();
    } else {
        if (fb)
            fb->LoadInter();
        if (am)
            am->LoadInterstitial();
    }
}

void CompetitorSetup::Load(bool video) {
    // A reference, so setting it below marks the interstitial or the video flag, whichever this
    // call is about.
    bool& first = video ? firstVideoLoaded : firstInterLoaded;
    if (first) {
        // One tier per call: the loop stops at the first tier that is not ready. With LOW ready
        // and MID not, MID is loaded and HIGH waits for a later call.
        for (int tier : {3, 2, 1}) {
            if (!TierReady(tier, video)) {
                LoadTier(tier, video);
                return;
            }
        }
        return;
    }
    int priority = video ? videoLoadPriority : interLoadPriority;
    // Priority counts from 0 and tiers from 1, so priority 2 loads tier 3, LOW. A priority outside
    // 0 to 2 loads nothing, but the first turn is still spent and the next call refills from LOW.
    if (priority >= 0 && priority <= 2)
        LoadTier(priority + 1, video);
    first = true;
}

void CompetitorSetup::LoadInter() {
    Load(false);
}

void CompetitorSetup::LoadVideo() {
    Load(true);
}

void CompetitorSetup::ShowInter() const {
    // The reverse of the refill order: the highest loaded tier is shown first. With no flag up the
    // call does nothing.
    for (int tier : {1, 2, 3}) {
        if (FacebookAds* fb = Facebook(tier); fb && fb->isInterLoaded) {
            fb->ShowInter();
            return;
        }
    }
}

void CompetitorSetup::ShowVideo() const {
    for (int tier : {1, 2, 3}) {
        if (FacebookAds* fb = Facebook(tier); fb && fb->isVideoLoaded) {
            fb->ShowVideo();
            return;
        }
    }
}

void CompetitorSetup::ShowBanner() const {
    // Banners use the HIGH Facebook unit alone, which does not exist before Init.
    if (fbAds1)
        fbAds1->ShowBanner();
}

bool CompetitorSetup::BannerReady() const {
    return fbAds1 && fbAds1->isBannerLoaded;
}

bool CompetitorSetup::FBInterReady(int index) const {
    FacebookAds* fb = index >= 1 && index <= 3 ? Facebook(index) : nullptr;
    return fb && fb->isInterLoaded;
}

bool CompetitorSetup::FBVideoReady(int index) const {
    FacebookAds* fb = index >= 1 && index <= 3 ? Facebook(index) : nullptr;
    return fb && fb->isVideoLoaded;
}

void AdMultiTrackEvent::CompetitorInterTrack(const std::string&, const std::string&, const std::string&) {}

void AdMultiTrackEvent::CompetitorVideoTrack(const std::string&, const std::string&, const std::string&) {}

}  // namespace OstraLib
