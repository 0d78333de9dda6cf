// The desktop's simulated ad networks: loads that finish after each network's latency of unscaled engine
// time, shows that open the sandbox overlay or fail at the network's failure rate, and the reports a phone
// would send back.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ads/native_activity.h"
#include "engine/core/engine.h"
#include "platform/ad_sandbox_config.h"
#include "platform/ad_sandbox_overlay.h"

class AdSandbox {
  public:
    using Reporter = std::function<void(OstraLib::PluginEvent event, int network, std::string message)>;

    // Every filling network starts loading one ad of each kind now; a shown ad is loaded again from the
    // moment it closes.
    AdSandbox(engine::Engine& engine, AdSandboxConfig config, Reporter report);

    bool Ready(AdKind kind, int network) const;
    // A video or interstitial opens the overlay (reporting onOpened) or reports onFailed: when none is
    // loaded, at the failure rate, or while another ad is on screen. A banner shows when one is loaded.
    void Show(AdKind kind, int network);
    void RemoveBanner(int network);

    const AdSandboxConfig& config() const { return config_; }

  private:
    float& ReadyAt(AdKind kind, int network);
    void Load(AdKind kind, int network);
    void Fail(int network, std::string why);

    engine::Engine& engine_;
    AdSandboxConfig config_;
    Reporter report_;
    // Unscaled time each network's ad of each kind is ready at; infinite without fill or while on screen.
    std::array<std::array<float, 3>, OstraLib::AD_NUM> readyAt_{};
    int bannerNetwork_ = OstraLib::AD_NONE;
    std::shared_ptr<AdSandbox*> self_;  // the overlay's callbacks hold it weakly
};
