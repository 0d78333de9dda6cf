// The desktop ad sandbox on screen: a full-screen ad with its network, a countdown to the reward and a
// close button, and a banner strip at the bottom.
#include "app/ad_screens.h"
#include "app/palette.h"
#include "app/ui_builder.h"
#include "board/screen_fit.h"
#include "engine/scene/ui.h"
#include "platform/ad_sandbox_overlay.h"
#include "services/gif_image.h"

using namespace ui_builder;

namespace {

const engine::Color kBackdrop = palette::Hex("0E1117FF");
const engine::Color kCard = palette::Hex("1B2230FF");
const engine::Color kMuted = palette::Hex("AEB7C7FF");

engine::UiText& AddLabel(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, const char* text, float fontSize, engine::Color color,
                         bool bold) {
    return AddText(Anchored(parent, name, anchor, pos, size), text, fontSize, color, bold);
}

// A pill reading "SANDBOX AD", so nobody takes the overlay for a real ad.
void AddBadge(engine::Node& parent, engine::Vec2 anchor, engine::Vec2 pos) {
    engine::Node& badge = Anchored(parent, "Badge", anchor, pos, {190, 48});
    AddImage(badge, "", palette::kGold, 24);
    AddLabel(badge, "BadgeText", {0.5f, 0.5f}, {0, 0}, {180, 48},
             AdSandboxOverlay::Say("测试广告", "SANDBOX AD"), 24, kCard, true);
}

void BuildFullScreenAd(engine::Node& root, AdSandboxOverlay& overlay) {
    engine::Node& screen = Stretched(root, "AdScreen");
    AddImage(screen, "", kBackdrop);
    AddButton(screen, [] {});  // the game below takes no taps while an ad plays
    AddBadge(screen, {0, 1}, {135, -70});

    engine::Node& card = Anchored(screen, "Card", {0.5f, 0.5f}, {0, 100}, {580, 760});
    AddImage(card, "", kCard, 36);
    // The animation is drawn on the card's own colour, so it sits in the card without an edge.
    engine::Node& animation = Anchored(card, "Animation", {0.5f, 0.5f}, {0, 225}, {240, 240});
    auto& picture = AddImage(animation, "", palette::kWhite);
    picture.raycastTarget = false;
    auto& player = animation.Add<OstraLib::GifImage>();
    player.m_rawImage = &picture;
    animation.SetActive(false);  // shown once it has frames
    overlay.animation = &player;
    overlay.title = &AddLabel(card, "Title", {0.5f, 0.5f}, {0, 70}, {520, 50}, "", 34, kMuted, false);
    overlay.networkText =
        &AddLabel(card, "Network", {0.5f, 0.5f}, {0, -50}, {540, 120}, "", 88, palette::kWhite, true);
    overlay.countdown =
        &AddLabel(card, "Countdown", {0.5f, 0.5f}, {0, -200}, {540, 60}, "", 40, palette::kWhite, true);
    engine::Node& track = Anchored(card, "ProgressTrack", {0.5f, 0.5f}, {0, -290}, {440, 18});
    AddImage(track, "", palette::kWhite.WithAlpha(0.14f), 9);
    overlay.progress = &AddImage(Stretched(track, "Progress"), "", palette::kGold, 9);
    overlay.progress->fill = engine::FillMethod::Horizontal;

    engine::Node& close = Anchored(screen, "CloseButton", {0.5f, 0}, {0, 250}, {340, 100});
    AddImage(close, "", palette::kWhite.WithAlpha(0.16f), 50);
    AddButton(close, [&overlay] { overlay.Close(); });
    AddLabel(close, "CloseText", {0.5f, 0.5f}, {0, 0}, {320, 100},
             AdSandboxOverlay::Say("关闭广告", "Close ad"), 38, palette::kWhite, true);
    AddLabel(
        screen, "Hint", {0.5f, 0}, {0, 140}, {680, 40},
        AdSandboxOverlay::Say("桌面广告沙盒模拟，不会播放真实广告", "Simulated by the desktop ad sandbox"),
        24, kMuted, false);
    screen.SetActive(false);
    overlay.screen = &screen;
}

// Across the whole bottom edge. Taps go through to the game, which keeps its tools out of the strip.
void BuildBanner(engine::Node& root, AdSandboxOverlay& overlay) {
    engine::Node& banner = Anchored(root, "AdBanner", {0.5f, 0}, {0, screen_fit::kBannerHeight / 2},
                                    {0, screen_fit::kBannerHeight});
    auto& rect = *banner.Get<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    AddImage(banner, "", kCard.WithAlpha(0.94f)).raycastTarget = false;
    AddBadge(banner, {0, 0.5f}, {115, 0});
    AddLabel(banner, "BannerText", {0.5f, 0.5f}, {40, 0}, {260, 50},
             AdSandboxOverlay::Say("测试横幅", "Sandbox banner"), 28, kMuted, false);
    overlay.bannerText =
        &AddLabel(banner, "Network", {1, 0.5f}, {-120, 0}, {200, 50}, "", 30, palette::kWhite, true);
    for (size_t i = 0; i < banner.childCount(); ++i)
        if (auto* image = banner.child(i)->Get<engine::Image>())
            image->raycastTarget = false;
    banner.SetActive(false);
    overlay.banner = &banner;
}

}  // namespace

std::unique_ptr<engine::Node> BuildAdSandboxCanvas() {
    auto root = std::make_unique<engine::Node>("AdSandboxCanvas");
    auto& canvas = root->Add<engine::Canvas>();
    canvas.SetReferenceResolution({720, 1280});
    canvas.sorting = {"Top", 1000};
    root->Add<engine::RectTransform>();
    auto& overlay = root->Add<AdSandboxOverlay>();
    BuildBanner(*root, overlay);
    BuildFullScreenAd(*root, overlay);
    return root;
}
