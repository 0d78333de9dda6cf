// The full-screen wipe used between screens.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/screens/transition_wipe.h"

using namespace ui_builder;

// The root widens over the screen in the theme's ink; its child, a lighter band, widens with it and fades.
engine::Node& BuildTransition(engine::Node& canvas, TransitionWipe& transition) {
    engine::Node& wipe = Stretched(canvas, "TransitionBG");
    AddImage(wipe, "", palette::kInk);
    engine::Node& band = Stretched(wipe, "Band");
    AddImage(band, "", palette::kNight).raycastTarget = false;
    band.Add<engine::CanvasGroup>();
    transition.root = &wipe;
    wipe.SetActive(false);
    return wipe;
}
