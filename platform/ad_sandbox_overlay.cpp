// The sandbox ad's countdown, reward and close.
#include "platform/ad_sandbox_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "services/common.h"

namespace {

// The scene may leave a text unset; a null one is skipped.
void SetText(engine::UiText* text, std::string value) {
    if (text)
        text->text = std::move(value);
}

}  // namespace

const char* AdSandboxOverlay::Say(const char* chinese, const char* english) {
    return OstraLib::Common::isChineseLanguge() ? chinese : english;
}

void AdSandboxOverlay::Awake() {
    engine::ClaimInstance(instance, *this);
}

void AdSandboxOverlay::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void AdSandboxOverlay::Play(Ad ad) {
    ad_ = std::move(ad);
    rewarded_ = false;
    startedAt_ = engine()->clock.unscaledTime();
    SetText(networkText, ad_->network);
    bool video = ad_->kind == AdKind::Video;
    SetText(title, video ? Say("激励视频", "Rewarded video") : Say("插屏广告", "Interstitial"));
    // The parent is the bar's track, so an interstitial hides both the track and its filling.
    if (progress)
        progress->node().parent()->SetActive(video);
    // Runs after ad_ and rewarded_ are set, which it reads, and before the screen shows, so the
    // last ad's countdown is never seen.
    Refresh(0);
    if (screen)
        screen->SetActive(true);
    // Most runs show no ad: the animation is decoded when one shows (a millisecond or two), not at start.
    if (animation && animation->SetGifFromAssetNow(kAnimationFile)) {
        animation->node().SetActive(true);
        animation->Play();
    }
}

void AdSandboxOverlay::Update() {
    // The 720 x 1280 design stays whole on any screen: narrower screens match its width, wider its height.
    engine::Vec2 screenSize = engine()->screenSize();
    // 0 matches the width and 1 the height. Against 720 / 1280 = 0.5625, a 1080 x 2400 screen
    // (0.45) gives 0 and a 1920 x 1080 one (1.78) gives 1. This comes before the test for an ad,
    // so a banner alone is fitted too.
    if (auto* canvas = node().Get<engine::Canvas>())
        canvas->SetMatchWidthOrHeight(screenSize.x / screenSize.y < canvas->referenceResolution().x /
                                                                        canvas->referenceResolution().y
                                          ? 0.0f
                                          : 1.0f);
    if (!ad_)
        return;
    float elapsed = engine()->clock.unscaledTime() - startedAt_;
    // The reward comes before the closeAfter test, so an ad that closes exactly at its end still
    // earns it. The flag is set before the callback and keeps it to one call per ad. The callback
    // must leave the ad up, since Refresh reads ad_ next.
    if (ad_->kind == AdKind::Video && !rewarded_ && elapsed >= ad_->seconds) {
        rewarded_ = true;
        if (ad_->onRewarded)
            ad_->onRewarded();
    }
    Refresh(elapsed);
    if (ad_->closeAfter && elapsed >= *ad_->closeAfter)
        Close();
}

// Needs a current ad: ad_ is read without a test.
void AdSandboxOverlay::Refresh(float elapsed) {
    if (ad_->kind == AdKind::Inter) {
        SetText(countdown, Say("关闭后继续", "Close it to go on"));
        return;
    }
    if (progress)
        progress->fillAmount = std::clamp(elapsed / ad_->seconds, 0.0f, 1.0f);
    if (rewarded_) {
        SetText(countdown, Say("奖励已获得", "Reward earned"));
        return;
    }
    // Rounded up, so a 5 second video shows 5 at 0.1 seconds and 1 at 4.2.
    int left = static_cast<int>(std::ceil(ad_->seconds - elapsed));
    SetText(countdown, fmt::format(fmt::runtime(Say("奖励倒计时 {} 秒", "Reward in {} s")), left));
}

void AdSandboxOverlay::Close() {
    if (!ad_)
        return;
    // The callback is moved out because reset() destroys the ad that holds it. It is called last,
    // when the overlay is already hidden, so it may Play another ad without this method hiding
    // that one again. A second Close finds no ad and reports nothing.
    std::function<void()> closed = std::move(ad_->onClosed);
    ad_.reset();
    if (screen)
        screen->SetActive(false);
    if (animation) {
        animation->Clear();
        animation->node().SetActive(false);
    }
    if (closed)
        closed();
}

void AdSandboxOverlay::ShowBanner(const std::string& network) {
    if (bannerText)
        bannerText->text = network;
    if (banner)
        banner->SetActive(true);
}

void AdSandboxOverlay::HideBanner() {
    if (banner)
        banner->SetActive(false);
}
