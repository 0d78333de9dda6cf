// The faded look of buttons that take no press.
#include "ui/disabled_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"

// Start gathers the buttons once, so a button added under the root later gets no fade. Update then
// moves each gathered button's group towards Target, and IdleSeconds keeps frames coming until
// they all match.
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

float DisabledLook::Target(const engine::Node& button) {
    return engine::AcceptsPresses(button) ? 1 : kDimmed;
}

void DisabledLook::Update() {
    // Unscaled time keeps the fade's speed the same when the game clock is slowed or stopped.
    float step = kFadeSpeed * engine()->clock.unscaledDeltaTime();
    for (auto& [button, group] : buttons_) {
        float target = Target(*button);
        // The step is cut off at the target: with a step of 0.4, opacity goes 1, 0.6, 0.4 and not
        // 0.2. Landing exactly on the target is what lets IdleSeconds compare with !=.
        group->alpha = target > group->alpha ? std::min(target, group->alpha + step)
                                             : std::max(target, group->alpha - step);
    }
}

float DisabledLook::IdleSeconds() const {
    for (const auto& [button, group] : buttons_)
        if (group->alpha != Target(*button))
            return 0;
    return kIdleForever;
}
