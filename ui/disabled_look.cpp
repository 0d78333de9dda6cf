// The faded look of buttons that take no press.
#include "ui/disabled_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"

// The buttons are gathered once, here, so one added under the root later does not fade. A group
// already on a button is reused.
void DisabledLook::Start() {
    if (!root)
        return;
    engine::Visit(*root, [this](engine::Node& n) {
        if (n.Get<engine::Button>()) {
            engine::CanvasGroup* group = n.Get<engine::CanvasGroup>();
            buttons_.emplace_back(&n, group ? group : &n.Add<engine::CanvasGroup>());
        }
        return true;
    });
}

void DisabledLook::Update() {
    // Unscaled time keeps the fade going while the game's clock is slowed. The way from 1 to 0.4
    // takes 0.6 / 4 = 0.15 s.
    float step = kFadeSpeed * engine()->clock.unscaledDeltaTime();
    fading_ = false;
    for (auto& [button, group] : buttons_) {
        float target = engine::AcceptsPresses(*button) ? 1 : kDimmed;
        // min and max stop the last step exactly on the target, which lets the comparison below
        // end the fade.
        group->alpha = target > group->alpha ? std::min(target, group->alpha + step)
                                             : std::max(target, group->alpha - step);
        fading_ = fading_ || group->alpha != target;
    }
}
