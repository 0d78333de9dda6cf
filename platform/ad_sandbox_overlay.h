// The desktop's stand-in for an ad on screen: a full-screen overlay for a video (counting down to its
// reward) or an interstitial, and a strip at the bottom for a banner.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"
#include "services/gif_image.h"

enum class AdKind { Inter, Video, Banner };

class AdSandboxOverlay : public engine::Behaviour {
  public:
    struct Ad {
        AdKind kind = AdKind::Video;
        std::string network;
        float seconds = 5;                // a video's length
        std::optional<float> closeAfter;  // the simulated player closes it then
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    static inline AdSandboxOverlay* instance = nullptr;

    // Set by the scene set-up; the texts follow the device language.
    engine::Node* screen = nullptr;  // the full-screen overlay, hidden while no ad plays
    engine::UiText* networkText = nullptr;
    engine::UiText* title = nullptr;
    engine::UiText* countdown = nullptr;
    engine::Image* progress = nullptr;  // the video's progress bar, filled horizontally, in its track
    engine::Node* banner = nullptr;
    engine::UiText* bannerText = nullptr;
    // The ad's moving picture, an animation the build makes, decoded and playing only while an ad is up.
    OstraLib::GifImage* animation = nullptr;
    static constexpr const char* kAnimationFile = "sandbox_ad.gif";

    // The text for the device language.
    static const char* Say(const char* chinese, const char* english);

    void Awake() override;
    void OnDestroy() override;
    // Fits its canvas to the screen like the game's, and counts down on unscaled time, so a game paused
    // at time scale 0 does not stop the ad.
    void Update() override;
    // A playing ad counts down every frame; otherwise only the screen size matters.
    float IdleSeconds() const override { return playing() ? 0 : kIdleForever; }

    // Puts the ad on screen.
    void Play(Ad ad);
    // The close button: hides the ad and reports it closed (a video closed early earns nothing).
    void Close();
    bool playing() const { return ad_.has_value(); }
    bool rewarded() const { return rewarded_; }

    void ShowBanner(const std::string& network);
    void HideBanner();
    bool bannerShown() const { return banner && banner->activeSelf(); }

  private:
    void Refresh(float elapsed);

    std::optional<Ad> ad_;
    float startedAt_ = 0;
    bool rewarded_ = false;
};
