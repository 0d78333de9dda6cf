// The pop-up tip: a short message over the board that rises and fades ("Not Enough", "Not Ready", ...).
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/pop_tip_ui.h"

using namespace ui_builder;

// The tip rises from just above the board's middle; only its text fades, so it has no plate of its own.
engine::Node& BuildPopTip(engine::Node& canvas, PopTipUI& tips) {
    engine::Node& tip = Anchored(canvas, "PopTip", {0.5f, 0.5f}, {0, 80}, {640, 80});
    engine::Node& text = Stretched(tip, "PopTipText");
    tips.popUp = &AddText(text, "", 48, palette::kThemed, true);
    text.tag = "UIText";
    tip.SetActive(false);
    return tip;
}
