// The full-screen wipe used between screens.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/button_manager.h"

using namespace ui_builder;

// The root widens over the screen in the theme's ink; its child, a lighter band, widens with it and fades.
engine::Node& BuildTransition(engine::Node& canvas, ButtonManager& buttons) {
    engine::Node& wipe = Stretched(canvas, "TransitionBG");
    AddImage(wipe, "", palette::kInk);
    engine::Node& band = Stretched(wipe, "Band");
    AddImage(band, "", palette::kNight).raycastTarget = false;
    band.Add<engine::CanvasGroup>();
    buttons.TransitionBG = &wipe;
    wipe.SetActive(false);
    return wipe;
}
