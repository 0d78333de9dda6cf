// Growing dialogs open and shrinking them shut.
#include "ui/dialog_motion.h"

#include "engine/scene/ui.h"

namespace dialog_motion {

void Open(engine::Engine& engine, engine::Node& screen, engine::Node* panel, engine::Ease ease) {
    screen.SetActive(true);
    if (!panel)
        return;
    // A Close still shrinking this panel would work against the growth and hide the screen again
    // at its end.
    engine.tweens.Kill(panel);
    panel->SetLocalScale({0, 0});
    engine.tweens.Scale(*panel, {1, 1}, kSeconds)->SetEase(ease);
}

void Close(engine::Engine& engine, engine::Node& screen, engine::Node* panel, engine::Ease ease,
           std::function<void()> then) {
    if (!panel) {
        screen.SetActive(false);
        if (then)
            then();
        return;
    }
    engine.tweens.Kill(panel);
    auto* group = screen.Get<engine::CanvasGroup>();
    if (group)
        group->interactable = false;
    // The callback runs after this call has returned, so it captures pointers and a copy of
    // `then`. The screen and its group must outlive the tween.
    engine::Node* shown = &screen;
    engine.tweens.Scale(*panel, {0, 0}, kSeconds)->SetEase(ease).OnComplete([shown, group, then] {
        shown->SetActive(false);
        if (group)
            group->interactable = true;
        // Runs last, so `then` may show this same screen again without it being hidden or locked
        // afterwards.
        if (then)
            then();
    });
}

}  // namespace dialog_motion
