// One bridge per ad network, all driven by one table: which native method each ad operation calls for that
// network, and whether the network's enable flag guards it.
#pragma once

#include "ads/ad_type.h"

namespace OstraLib {

class NetworkBridge {
  public:
    // The native methods of one ad kind; null: the operation answers false or does nothing.
    struct KindCalls {
        const char* ready = nullptr;
        const char* show = nullptr;
        const char* load = nullptr;
        const char* remove = nullptr;  // banners only
        bool showLocks = false;        // a show that only sets the ad-showing lock
    };
    struct Row {
        AdType type;
        bool guarded;        // does nothing while the network is switched off
        const char* init;    // native start-up method
        bool bannerCapable;  // takes part in banner removal and preloading
        KindCalls inter, video, banner;
    };

    // The bridge of a network; any other value gets one that reaches nothing.
    static const NetworkBridge& Of(int type);

    explicit constexpr NetworkBridge(Row row) : row_(row) {}

    AdType type() const { return row_.type; }
    bool bannerCapable() const { return row_.bannerCapable; }
    // Switched off in the enable table.
    bool Disable() const;

    void Init() const;
    bool IsInterReady() const { return Ready(row_.inter); }
    void ShowInter() const { Show(row_.inter); }
    void PreLoadInter() const { Forward(row_.inter.load); }
    bool IsVideoReady() const { return Ready(row_.video); }
    void ShowVideo() const { Show(row_.video); }
    void PreLoadVideo() const { Forward(row_.video.load); }
    bool IsBannerReady() const { return Ready(row_.banner); }
    // The vertical offset is the caller's layout wish; no native call carries it.
    void ShowBanner(int offsetY) const;
    void RemoveBanner() const { Forward(row_.banner.remove); }
    void PreLoadBanner() const { Forward(row_.banner.load); }

  private:
    bool Blocked() const { return row_.guarded && Disable(); }
    bool Ready(const KindCalls& calls) const;
    void Show(const KindCalls& calls) const;
    void Forward(const char* method) const;

    Row row_;
};

}  // namespace OstraLib
