// The simulated networks' loads and shows.
#include "platform/ad_sandbox.h"

#include <limits>

#include <fmt/format.h>

namespace {

// Simulates ad loading with one timestamp per network and kind: an ad is ready once the unscaled
// clock reaches it, and infinity means not until a new load. Show checks readiness, then the
// failure rate, then whether the overlay is free, and hands the ad over with callbacks for reward
// and close. Closing starts the next load, so each ad goes from loading to ready to on screen and
// back. Banners stand apart: they use up no load and send no reports.
constexpr float kNever = std::numeric_limits<float>::infinity();

const char* KindName(AdKind kind) {
    return kind == AdKind::Video ? "video" : kind == AdKind::Inter ? "interstitial" : "banner";
}

}  // namespace

// self_ points back to this object and dies with it, so an overlay callback that outlives the
// sandbox finds its weak pointer expired and does nothing.
AdSandbox::AdSandbox(engine::Engine& engine, AdSandboxConfig config, Reporter report)
    : engine_(engine),
      config_(std::move(config)),
      report_(std::move(report)),
      self_(std::make_shared<AdSandbox*>(this)) {
    for (int network = 0; network < OstraLib::AD_NUM; ++network)
        for (AdKind kind : {AdKind::Inter, AdKind::Video, AdKind::Banner})
            Load(kind, network);
}

float& AdSandbox::ReadyAt(AdKind kind, int network) {
    return readyAt_[static_cast<size_t>(network)][static_cast<size_t>(kind)];
}

void AdSandbox::Load(AdKind kind, int network) {
    const AdSandboxConfig::Network& n = config_.networks[static_cast<size_t>(network)];
    // With a latency of 2, a load begun at 10 s is ready at 12 s.
    ReadyAt(kind, network) = n.fill ? engine_.clock.unscaledTime() + n.latency : kNever;
}

bool AdSandbox::Ready(AdKind kind, int network) const {
    // The type check must come first, as it keeps a bad network number from indexing the table.
    return OstraLib::IsAdType(network) &&
           engine_.clock.unscaledTime() >= readyAt_[static_cast<size_t>(network)][static_cast<size_t>(kind)];
}

void AdSandbox::Show(AdKind kind, int network) {
    if (!OstraLib::IsAdType(network))
        return;
    std::string name(OstraLib::AD_NAME[static_cast<size_t>(network)]);
    if (kind == AdKind::Banner) {
        if (Ready(kind, network) && AdSandboxOverlay::instance) {
            AdSandboxOverlay::instance->ShowBanner(name);
            bannerNetwork_ = network;
        }
        return;
    }
    if (!Ready(kind, network))
        return Fail(network, fmt::format("{} has no {} loaded", name, KindName(kind)));
    float rate = config_.networks[static_cast<size_t>(network)].failureRate;
    // At rate 0 no random number is drawn. A failed show costs the loaded ad, so the network has
    // to wait out its latency again.
    if (rate > 0 && engine_.random.Value() <= rate) {
        Load(kind, network);
        return Fail(network, fmt::format("{} {} failed to show", name, KindName(kind)));
    }
    AdSandboxOverlay* overlay = AdSandboxOverlay::instance;
    // A taken screen, unlike a failed show, leaves the ready time alone, so the ad can be shown
    // later.
    if (!overlay || overlay->playing())
        return Fail(network, fmt::format("{} {}: the screen is taken", name, KindName(kind)));

    ReadyAt(kind, network) = kNever;
    std::weak_ptr<AdSandbox*> alive = self_;
    AdSandboxOverlay::Ad ad;
    ad.kind = kind;
    ad.network = name;
    ad.seconds = config_.videoSeconds;
    ad.closeAfter = config_.closeAfter;
    ad.onRewarded = [alive, network, name] {
        if (auto self = alive.lock())
            (*self)->report_(OstraLib::PluginEvent::Rewarded, network, name + " video rewarded");
    };
    ad.onClosed = [alive, kind, network, name] {
        // The new load starts before the report, so a reporter that asks Ready sees the reloading
        // state.
        if (auto self = alive.lock()) {
            (*self)->Load(kind, network);
            (*self)->report_(OstraLib::PluginEvent::Closed, network,
                             fmt::format("{} {} closed", name, KindName(kind)));
        }
    };
    // Play runs neither callback itself, so Opened is reported ahead of Rewarded and Closed.
    overlay->Play(std::move(ad));
    report_(OstraLib::PluginEvent::Opened, network, fmt::format("{} {} opened", name, KindName(kind)));
}

void AdSandbox::RemoveBanner(int network) {
    // Only the network that showed the latest banner can remove it: after 1 and then 2 have shown,
    // removing 1 does nothing.
    if (network != bannerNetwork_)
        return;
    bannerNetwork_ = OstraLib::AD_NONE;
    if (AdSandboxOverlay::instance)
        AdSandboxOverlay::instance->HideBanner();
}

void AdSandbox::Fail(int network, std::string why) {
    report_(OstraLib::PluginEvent::Failed, network, std::move(why));
}
