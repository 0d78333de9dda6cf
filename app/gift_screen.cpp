// The gift dialog: three boxes over a turning glow, the captions, watch-to-double, cancel and collect; the
// box template and the coins that fly from it.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/gift_pickup_animation.h"
#include "ui/gift_pickup_controller.h"
#include "ui/halo_rotate.h"
#include "ui/screens/gift_dialog.h"

using namespace ui_builder;

namespace {

// Centre-anchored, so the local position is the anchored one from the start: the box reads where its parts
// rest before the first layout.
engine::Node& Part(engine::Node& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
    engine::Node& part = Anchored(parent, std::move(name), {0.5f, 0.5f}, pos, size);
    part.SetLocalPosition({pos.x, pos.y, 0});
    return part;
}

std::unique_ptr<engine::Node> MakeGiftBox() {
    auto box = std::make_unique<engine::Node>("GiftBox");
    auto& rect = box->Add<engine::RectTransform>();
    rect.SetSizeDelta({170, 190});
    box->Add<engine::Image>().color = palette::kWhite.WithAlpha(0);
    box->Add<engine::Button>();
    // The coins first: they hide behind the box and its lid.
    engine::Node& gold = Part(*box, "gold", {0, 120}, {224, 168});
    gold.SetLocalScale({0.3f, 0.3f});
    AddImage(gold, "coin_pile", palette::kGold).raycastTarget = false;
    engine::Node& amount = Part(*box, "goldNum", {0, 185}, {160, 60});
    AddText(amount, "0", 46, palette::kInk, true);
    engine::Node& base = Part(*box, "base", {0, -30}, {140, 120});
    AddImage(base, "gift_base", palette::kGift).raycastTarget = false;
    Part(*box, "targetHor", {0, 45}, {0, 0});
    // The open lid leans left of its box, close enough that the left box's lid stays on the card.
    Part(*box, "targetVer", {-58, 70}, {0, 0});
    engine::Node& lid = Part(*box, "head", {-58, 70}, {160, 80});
    lid.SetLocalRotation(120);
    AddImage(lid, "gift_lid", palette::kGift).raycastTarget = false;
    box->Add<GiftPickupAnimation>();
    return box;
}

// An interface coin made of an Image, since it flies under the canvas. Its raycast is off so that
// coins in flight do not swallow taps meant for the buttons below.
std::unique_ptr<engine::Node> MakeFlyingGold() {
    auto coin = std::make_unique<engine::Node>("GiftCoin");
    coin->Add<engine::RectTransform>().SetSizeDelta({56, 56});
    engine::Image& image = coin->Add<engine::Image>();
    image.sprite = "coin";
    image.color = palette::kGold;
    image.raycastTarget = false;
    return coin;
}

// Wraps both languages in one node of their own, so a caption adds exactly one child to its
// parent. The panel's numbered children depend on this. The position counts from the parent's top
// centre, so a negative y goes down.
void BuildLanguagePair(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const char* chinese, const char* english, float fontSize, engine::Color ink) {
    engine::Node& pair = Anchored(parent, name, {0.5f, 1}, pos, size);
    AddBilingualText(pair, name, {0.5f, 0.5f}, {0, 0}, size, chinese, english, fontSize, ink, true,
                     "Untagged");
}

}  // namespace

// Panel children: 0 the title (Chinese, English), 1 the boxes, 2 pick one, 3 the result, 4 the reward
// (Chinese, English), 5 the watch hint, 6 watch-to-double and cancel, 7 collect.
engine::Node& BuildGiftScreen(engine::Node& canvas, GiftDialog& giftDialog) {
    engine::Node& dialog = AddDialog(canvas, "UnlockGiftUI", {660, 900});
    engine::Node& panel = *dialog.child(0);
    BuildLanguagePair(panel, "Title", {0, -70}, {600, 80}, "幸运礼物", "Lucky Gift", 56, palette::kInk);

    engine::Node& area = Anchored(panel, "Boxes", {0.5f, 1}, {0, -390}, {640, 360});
    engine::Node& halo = Part(area, "Halo", {0, 40}, {420, 420});
    AddImage(halo, "halo", palette::kGold).raycastTarget = false;
    halo.Add<HaloRotate>();
    halo.SetActive(false);
    auto& gift = area.Add<GiftPickupController>();
    gift.leftTarget = &Part(area, "LeftTarget", {-190, -20}, {0, 0});
    gift.centerTarget = &Part(area, "CenterTarget", {0, -20}, {0, 0});
    gift.rightTarget = &Part(area, "RightTarget", {190, -20}, {0, 0});
    gift.halo = &halo;
    gift.giftPickupTemplate = MakeGiftBox;

    BuildLanguagePair(panel, "ChooseText", {0, -630}, {600, 60}, "选一个礼物", "Pick a gift", 40,
                      palette::kInk);
    BuildLanguagePair(panel, "EndText", {0, -610}, {600, 60}, "恭喜！", "Congratulations!", 44,
                      palette::kInk);
    engine::Node& reward = Anchored(panel, "RewardTip", {0.5f, 1}, {0, -670}, {600, 50});
    for (const char* name : {"RewardTip_ch", "RewardTip_en"}) {
        engine::Node& text = Stretched(reward, name);
        AddText(text, "", 34, palette::kInkSoft, true);
    }
    BuildLanguagePair(panel, "WatchTip", {0, -720}, {600, 40}, "看视频奖励翻倍", "Watch a video to double it",
                      28, palette::kInkSoft);

    engine::Node& before = Anchored(panel, "BeforeBtn", {0.5f, 0}, {0, 80}, {640, 110});
    engine::Node& watch = AddLabelButton(before, "OkBtnInUnlockGift", {0.5f, 0.5f}, {-130, 0}, {330, 100},
                                         palette::kVideo, "看视频翻倍", "Double it", palette::kWhite,
                                         [&giftDialog] { giftDialog.ClickOkBtnInUnlockGiftUI(); });
    AddButtonIcon(watch, "icon_video");
    AddLabelButton(before, "CancelBtnInUnlockGift", {0.5f, 0.5f}, {180, 0}, {220, 100}, palette::kPanelInset,
                   "收下", "Take it", palette::kInk,
                   [&giftDialog] { giftDialog.ClickCancelBtnInUnlockGiftUI(); });
    engine::Node& after = Anchored(panel, "AfterBtn", {0.5f, 0}, {0, 80}, {640, 110});
    AddLabelButton(after, "CloseBtnAfterUnlockGift", {0.5f, 0.5f}, {0, 0}, {360, 100}, palette::kHexagonMode,
                   "收下", "Collect", palette::kWhite,
                   [&giftDialog] { giftDialog.ClickCloseBtnAfterUnlockGIft(); });

    for (size_t i = GiftDialog::ChooseText; i <= GiftDialog::AfterBtn; ++i)
        panel.child(i)->SetActive(false);
    giftDialog.root = &dialog;
    giftDialog.goldUITemplate = MakeFlyingGold;
    // The coins fly over every dialog.
    giftDialog.goldFlyRoot = &canvas;
    return dialog;
}
