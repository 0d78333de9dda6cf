// The pop-up tip: a short message over the board that rises and fades ("Not Enough", "Not Ready", ...).
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/pop_tip_ui.h"

using namespace ui_builder;

// The tip rises from just above the board's middle: light words on a dark pill, readable over the board,
// the store and both themes; plate and words fade together.
engine::Node& BuildPopTip(engine::Node& canvas, PopTipUI& tips) {
    engine::Node& tip = Anchored(canvas, "PopTip", {0.5f, 0.5f}, {0, 80}, {380, 88});
    AddImage(tip, "", palette::Hex("212234E6"), 44).raycastTarget = false;
    engine::Node& text = Stretched(tip, "PopTipText");
    tips.popUp = &AddText(text, "", 40, palette::Hex("FAF7F0FF"), true);
    tip.SetActive(false);
    return tip;
}
