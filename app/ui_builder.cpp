// Small helpers that build interface elements for the scene set-up.
#include "app/ui_builder.h"

#include <algorithm>

#include "app/palette.h"

namespace ui_builder {

// With both anchors on the same point the element does not stretch with its parent, so sizeDelta
// is its full size and pos its offset from that point. Anchor {1, 0.5} with pos {-120, 0} puts it
// 120 units in from the middle of the right edge.
engine::Node& Anchored(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                       engine::Vec2 size) {
    engine::Node& n = parent.CreateChild(std::move(name));
    auto& rect = n.Add<engine::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(pos);
    rect.SetSizeDelta(size);
    return n;
}

// The anchors sit on opposite corners of the parent and sizeDelta adds nothing to that span, so
// the element takes the parent's size and follows it when it changes.
engine::Node& Stretched(engine::Node& parent, std::string name) {
    engine::Node& n = parent.CreateChild(std::move(name));
    auto& rect = n.Add<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return n;
}

// Hands the image back so that a caller can adjust it further, as the icons here do by switching
// off raycastTarget.
engine::Image& AddImage(engine::Node& node, std::string sprite, engine::Color color, float cornerRadius) {
    auto& image = node.Add<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::UiText& AddText(engine::Node& node, std::string text, float fontSize, engine::Color color,
                        bool bold) {
    auto& t = node.Add<engine::UiText>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

engine::Button& AddButton(engine::Node& node, std::function<void()> onClick) {
    auto& b = node.Add<engine::Button>();
    b.AddListener(std::move(onClick));
    return b;
}

// Both versions get the same place, size and tag, and both are left switched on, so whatever
// applies the language has to show just one. AddButtonIcon finds labels by the "_ch" and "_en"
// endings; change them together.
void AddBilingualText(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                      engine::Vec2 size, const std::string& chinese, const std::string& english,
                      float fontSize, engine::Color color, bool bold, const char* tag) {
    engine::Node& ch = Anchored(parent, name + "_ch", anchor, pos, size);
    AddText(ch, chinese, fontSize, color, bold);
    ch.tag = tag;
    engine::Node& en = Anchored(parent, name + "_en", anchor, pos, size);
    AddText(en, english, fontSize, color, bold);
    en.tag = tag;
}

engine::Node& AddDialog(engine::Node& canvas, std::string name, engine::Vec2 panelSize) {
    engine::Node& dialog = Stretched(canvas, std::move(name));
    AddImage(dialog, "", palette::kDim);
    // The button has no listener: a tap on the dimmed area ends here and does nothing, so it does
    // not close the dialog either.
    dialog.Add<engine::Button>();
    dialog.Add<engine::CanvasGroup>();
    // Must stay the first child created, since callers are promised the panel in that position.
    engine::Node& panel = Anchored(dialog, "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
    AddImage(panel, "", palette::kPanel, 40);
    dialog.SetActive(false);
    return dialog;
}

engine::Node& AddLabelButton(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, engine::Color face, const std::string& chinese,
                             const std::string& english, engine::Color ink, std::function<void()> onClick) {
    engine::Node& button = Anchored(parent, std::move(name), anchor, pos, size);
    // A radius of half the height makes the two ends full half circles.
    AddImage(button, "", face, size.y / 2);
    AddButton(button, std::move(onClick));
    // The label box is 20 narrower and 16 lower than the button. The font is 42% of the height, at
    // most 40: a height of 60 gives 25.2, while 100 would give 42 and is held at 40.
    AddBilingualText(button, "Label", {0.5f, 0.5f}, {0, 0}, {size.x - 20, size.y - 16}, chinese, english,
                     std::min(40.0f, size.y * 0.42f), ink, true, "Untagged");
    return button;
}

// The button needs a RectTransform whose sizeDelta is its real height, as Anchored gives it; a
// stretched one would report 0. For a height of 100 the icon is 46 wide, its anchored position is
// 50 from the left edge and the labels move by 27.6. Call it once per button, since each call
// moves the labels again and adds another icon.
void AddButtonIcon(engine::Node& button, const char* icon) {
    float height = button.Get<engine::RectTransform>()->sizeDelta().y;
    float side = height * 0.46f;
    // Both languages' labels move by the same amount, so switching language does not shift the
    // text; a label that is not there is skipped.
    for (const char* name : {"Label_ch", "Label_en"})
        if (engine::Node* label = button.FindDescendant(name)) {
            auto* rt = label->Get<engine::RectTransform>();
            rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vec2{side * 0.6f, 0});
        }
    engine::Node& art = Anchored(button, "Icon", {0, 0.5f}, {height * 0.5f, 0}, {side, side});
    // The icon takes no taps itself, so a press on it goes to the button's own image.
    AddImage(art, icon, palette::kWhite).raycastTarget = false;
}

engine::Node& AddIconButton(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 pos,
                            float size, engine::Color face, const char* icon, std::function<void()> onClick) {
    engine::Node& button = Anchored(parent, std::move(name), anchor, pos, {size, size});
    AddImage(button, "round_button", face);
    AddButton(button, std::move(onClick));
    // The icon is half the button's size and sits 4% of it off centre: for a size of 100 that is a
    // 50 by 50 icon moved by 4.
    engine::Node& art = Anchored(button, "Icon", {0.5f, 0.5f}, {0, size * 0.04f}, {size * 0.5f, size * 0.5f});
    AddImage(art, icon, palette::kWhite).raycastTarget = false;
    return button;
}

}  // namespace ui_builder
