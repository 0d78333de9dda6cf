/*
 * Every Make function here builds a detached node tree and hands its ownership to the caller, who
 * attaches it where it is needed. The hammer and the coin are sprites, set up by AddSprite, with a
 * sorting layer and order that place them among the other sprites. The two labels are interface
 * nodes laid out by a RectTransform instead.
 */
#include "app/game_templates.h"

#include "app/palette.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"

namespace {

engine::SpriteRenderer& AddSprite(engine::Node& node, const char* sprite, engine::Vec2 size,
                                  engine::Color color, engine::Sorting sorting) {
    auto& r = node.Add<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.size = size;
    r.color = color;
    r.sorting = std::move(sorting);
    return r;
}

}  // namespace

std::unique_ptr<engine::Node> MakeHammerTool() {
    auto hammer = std::make_unique<engine::Node>("HammerTool");
    engine::Node& handle = hammer->CreateChild("Handle");
    // 1.2 wide and centred at -0.05, the handle runs from -0.65 to 0.55, so the pivot lies within
    // it.
    handle.SetLocalPosition({-0.05f, 0, 0});
    // The grip's wrap is the handle's right end, around and beyond the pivot.
    AddSprite(handle, "hammer_handle", {1.2f, 0.18f}, palette::kWood, {"Flying", 20});
    engine::Node& head = hammer->CreateChild("Head");
    // The head sits over the handle's left end at -0.65. Turned by +45 degrees about the grip, its
    // centre moves from (-0.62, 0) to about (-0.44, -0.44).
    head.SetLocalPosition({-0.62f, 0, 0});
    AddSprite(head, "hammer_head", {0.5f, 1.0f}, palette::kHammer, {"Flying", 21});
    return hammer;
}

std::unique_ptr<engine::Node> MakeFlyingCoin() {
    auto coin = std::make_unique<engine::Node>("FlyingCoin");
    AddSprite(*coin, "coin", {1.3f, 1.3f}, palette::kGold, {"Top", 10});
    return coin;
}

std::unique_ptr<engine::Node> MakeAddedCountText() {
    auto label = std::make_unique<engine::Node>("AddedCount");
    auto& rect = label->Add<engine::RectTransform>();
    // Both anchors share one point, so the label keeps its 120 by 40 size whatever the size of its
    // parent.
    rect.SetAnchorMin({0.5f, 0});
    rect.SetAnchorMax({0.5f, 0});
    rect.SetAnchoredPosition({0, -46});
    rect.SetSizeDelta({120, 40});
    auto& text = label->Add<engine::UiText>();
    text.fontSize = 30;
    text.bold = true;
    // Alpha 0 keeps the new label invisible until other code raises it.
    text.color = {1, 1, 1, 0};
    return label;
}

std::unique_ptr<engine::Node> MakePopText() {
    auto pop = std::make_unique<engine::Node>("UIPopText");
    auto& rect = pop->Add<engine::RectTransform>();
    rect.SetSizeDelta({560, 120});
    auto& plate = pop->Add<engine::Image>();
    plate.color = palette::kInk.WithAlpha(0.9f);
    // Half of the plate's height of 120, which makes both ends full half circles; change the two
    // together.
    plate.cornerRadius = 60;
    plate.raycastTarget = false;
    engine::Node& label = pop->CreateChild("Text");
    auto& labelRect = label.Add<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the text over the whole plate, so
    // it follows any change of the plate's size.
    labelRect.SetAnchorMin({0, 0});
    labelRect.SetAnchorMax({1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& text = label.Add<engine::UiText>();
    text.fontSize = 56;
    text.bold = true;
    text.color = palette::kWhite;
    return pop;
}
