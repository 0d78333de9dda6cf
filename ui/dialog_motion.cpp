// Growing dialogs open and shrinking them shut.
#include "ui/dialog_motion.h"

namespace dialog_motion {

void Open(engine::Engine& engine, engine::Node& screen, engine::Node* panel) {
    screen.SetActive(true);
    if (!panel)
        return;
    // A shrink still running from Close would otherwise fight this growth over the same scale.
    engine.tweens.Kill(panel);
    panel->SetLocalScale({0, 0});
    engine.tweens.Scale(*panel, {1, 1}, kSeconds)->SetEase(engine::Ease::OutBack);
}

void Close(engine::Engine& engine, engine::Node& screen, engine::Node* panel) {
    if (!panel) {
        screen.SetActive(false);
        return;
    }
    engine.tweens.Kill(panel);
    // The callback keeps a plain pointer, so the screen has to outlive the half second of
    // shrinking. Until then it stays active with the panel still visible on it.
    engine::Node* shown = &screen;
    engine.tweens.Scale(*panel, {0, 0}, kSeconds)->SetEase(engine::Ease::InQuad).OnComplete([shown] {
        shown->SetActive(false);
    });
}

}  // namespace dialog_motion
