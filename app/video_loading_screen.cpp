// The overlay shown while a rewarded video is being fetched.
#include <cmath>

#include "app/ad_screens.h"
#include "app/palette.h"
#include "app/ui_builder.h"
#include "engine/core/engine.h"
#include "engine/scene/component.h"

using namespace ui_builder;

namespace {

const engine::Color kCard = palette::Hex("1B2230FF");

// Turns its node clockwise on unscaled time, so it keeps turning while the game is paused.
class Spin : public engine::Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 300;
    void Update() override {
        float turned = node().localRotation() - kDegreesPerSecond * engine()->clock.unscaledDeltaTime();
        node().SetLocalRotation(std::fmod(turned, 360.0f));
    }
};

}  // namespace

engine::Node& BuildVideoLoading(engine::Node& canvas) {
    engine::Node& loading = Stretched(canvas, "VideoLoading");
    AddImage(loading, "", engine::Color{0, 0, 0, 0.6f});
    AddButton(loading, [] {});  // the game below takes no taps meanwhile
    // A faint rim keeps the card apart from the night theme's dark board.
    engine::Node& rim = Anchored(loading, "CardRim", {0.5f, 0.5f}, {0, 0}, {304, 304});
    AddImage(rim, "", palette::kWhite.WithAlpha(0.16f), 42);
    engine::Node& card = Anchored(loading, "Card", {0.5f, 0.5f}, {0, 0}, {300, 300});
    AddImage(card, "", kCard, 40);
    engine::Node& track = Anchored(card, "RingTrack", {0.5f, 0.5f}, {0, 34}, {120, 120});
    AddImage(track, "ring", palette::kWhite.WithAlpha(0.12f));
    engine::Node& ring = Anchored(card, "Ring", {0.5f, 0.5f}, {0, 34}, {120, 120});
    engine::Image& arc = AddImage(ring, "ring", palette::kGold);
    arc.fill = engine::FillMethod::Radial360;
    arc.fillAmount = 0.7f;
    ring.Add<Spin>();
    AddBilingualText(card, "LoadingText", {0.5f, 0.5f}, {0, -92}, {280, 50}, "加载中...", "Loading...", 32,
                     palette::kWhite, true, "Untagged");
    loading.SetActive(false);
    return loading;
}
