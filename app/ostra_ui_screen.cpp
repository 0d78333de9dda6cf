// The ad layer's own canvas: the ad-break notice shown around an interstitial and the on-screen ad log.
#include "ads/reset_ad.h"
#include "app/ad_screens.h"
#include "app/palette.h"
#include "app/ui_builder.h"
#include "engine/scene/ui.h"
#include "services/common.h"

using namespace ui_builder;

namespace {

const engine::Color kCard = palette::Hex("1B2230FF");
const engine::Color kMuted = palette::Hex("AEB7C7FF");

const char* Say(const char* chinese, const char* english) {
    return OstraLib::Common::isChineseLanguge() == 1 ? chinese : english;
}

// Dims the game and says an ad is coming; InterTiming shows it 1 s before and 1 s after the interstitial.
void BuildAdBreak(engine::Node& root) {
    engine::Node& notice = Stretched(root, "AdBreak");
    AddImage(notice, "", engine::Color{0, 0, 0, 0.55f});
    AddButton(notice, [] {});  // the game below takes no taps during the break
    engine::Node& card = Anchored(notice, "Card", {0.5f, 0.5f}, {0, 0}, {460, 220});
    AddImage(card, "", kCard, 36);
    engine::Node& text = Anchored(card, "AdBreakText", {0.5f, 0.5f}, {0, 0}, {440, 200});
    AddText(Anchored(text, "Title", {0.5f, 0.5f}, {0, 28}, {420, 70}), Say("广告时间", "Ad break"), 48,
            palette::kGold, true);
    AddText(Anchored(text, "Subtitle", {0.5f, 0.5f}, {0, -42}, {420, 44}),
            Say("广告马上开始", "An ad starts in a moment"), 28, kMuted);
    notice.SetActive(false);
}

}  // namespace

std::unique_ptr<engine::Node> BuildOstraUI() {
    auto root = std::make_unique<engine::Node>("OstraUI");
    auto& canvas = root->Add<engine::Canvas>();
    canvas.SetReferenceResolution({720, 1280});
    canvas.sorting = {"Top", 900};  // over the game, under the sandbox's ads
    root->Add<engine::RectTransform>();
    root->Add<OstraLib::ResetAD>();

    engine::Node& log = Anchored(*root, "LogShowText", {0, 1}, {360, -150}, {700, 80});
    auto& text = AddText(log, "", 22, palette::kWhite);
    text.align = engine::TextAlign::Left;
    log.SetActive(false);  // shown while the log is switched on
    BuildAdBreak(*root);
    return root;
}
