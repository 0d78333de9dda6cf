// The direct ad units: three tiers (HIGH, MID, LOW), which one loads first, the refill order and which
// loaded tier shows.
#pragma once

#include <memory>
#include <string>

#include "ads/competitor_units.h"
#include "engine/scene/component.h"

namespace OstraLib {

// Kept across scene loads; the first one is the instance and later copies remove themselves.
class CompetitorSetup : public engine::Behaviour {
  public:
    static inline CompetitorSetup* instance = nullptr;
    static inline bool isSetup = false;
    static inline bool firstInterLoaded = false;
    static inline bool firstVideoLoaded = false;
    // Tier of the first load: 0 HIGH, 1 MID, 2 LOW, anything else none.
    static inline int interLoadPriority = 2;
    static inline int videoLoadPriority = 2;

    std::unique_ptr<FacebookAds> fbAds1, fbAds2, fbAds3;
    std::unique_ptr<AdmobAds> amAds1, amAds2, amAds3;
    bool isLoaded = false;

    void Awake() override;
    void OnDestroy() override;

    // Makes the tiers, unless the direct units are switched off or already made.
    void Init();
    static bool Disable();
    void SetInterLoadPriority(int priority) { interLoadPriority = priority; }
    void SetVideoLoadPriority(int priority) { videoLoadPriority = priority; }

    // The first call loads the tier of the priority; later ones refill LOW, then MID, then HIGH.
    void LoadInter();
    void LoadVideo();
    void LoadInterHigh() { LoadTier(1, false); }
    void LoadInterMid() { LoadTier(2, false); }
    void LoadInterLow() { LoadTier(3, false); }
    void LoadVideoHigh() { LoadTier(1, true); }
    void LoadVideoMid() { LoadTier(2, true); }
    void LoadVideoLow() { LoadTier(3, true); }

    // HIGH, then MID, then LOW: a tier is ready when both its units exist and its Facebook unit loaded.
    bool InterReady() const { return InterHighReady() || InterMidReady() || InterLowReady(); }
    bool InterHighReady() const { return TierReady(1, false); }
    bool InterMidReady() const { return TierReady(2, false); }
    bool InterLowReady() const { return TierReady(3, false); }
    bool VideoReady() const { return VideoHighReady() || VideoMidReady() || VideoLowReady(); }
    bool VideoHighReady() const { return TierReady(1, true); }
    bool VideoMidReady() const { return TierReady(2, true); }
    bool VideoLowReady() const { return TierReady(3, true); }

    void ShowInter() const;
    void ShowVideo() const;
    void ShowBanner() const;
    void HiddenBanner() const {}
    bool BannerReady() const;

    // Index 1, 2, 3: the HIGH, MID, LOW Facebook unit's loaded flag; anything else false.
    bool FBInterReady(int index) const;
    bool FBVideoReady(int index) const;
    bool AdmobInterReady(int) const { return false; }
    bool AdmobVideoReady(int) const { return false; }

    // Tier 1..3 loads (for tests and the log): which tiers were asked to load, in order.
    std::string loadLog;

  private:
    FacebookAds* Facebook(int tier) const;
    AdmobAds* Admob(int tier) const;
    bool TierReady(int tier, bool video) const;
    void LoadTier(int tier, bool video);
    void Load(bool video);
};

// Reports shows of the direct units; none of their tiers is ever ready here, so nothing is reported.
struct AdMultiTrackEvent {
    static void CompetitorInterTrack(const std::string& eventName, const std::string& paramName,
                                     const std::string& trackVersion);
    static void CompetitorVideoTrack(const std::string& eventName, const std::string& paramName,
                                     const std::string& trackVersion);
};

}  // namespace OstraLib
