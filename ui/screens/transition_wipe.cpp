// The full-screen wipe.
#include "ui/screens/transition_wipe.h"

#include "engine/scene/ui.h"

void TransitionWipe::ShowTransitionBG() {
    if (!root)
        return;
    engine::Engine& eng = Eng();
    engine::Node* bg = root;
    bg->SetLocalScale({1, 1});
    bg->SetActive(true);
    engine::Node* wipe = bg->child(0);
    auto* group = wipe ? wipe->Get<engine::CanvasGroup>() : nullptr;
    // The last run faded the group to 0, so it has to be made opaque again before the band can be
    // seen.
    if (group)
        group->alpha = 1;
    if (wipe) {
        // The band widens inside a background that is itself widening, so their scales multiply:
        // with both at 0.5, the band is a quarter of its full width.
        wipe->SetLocalScale({0, 1});
        eng.tweens.Scale(*wipe, {1, 1}, 0.65f);
    }
    bg->SetLocalScale({0, 1});
    // The second half starts only once the background is fully wide. With a group the whole wipe
    // takes 0.65 + 0.4 + 0.5 + 0.75 = 2.3 seconds; without one the fade is left out and it takes
    // 1.8.
    eng.tweens.Scale(*bg, {1, 1}, 0.65f)->OnComplete([&eng, bg, group] {
        auto sequence = eng.tweens.CreateSequence(bg);
        sequence->AppendInterval(0.4f);
        if (group)
            sequence->Append(eng.tweens.Fade(*group, 0, 0.5f));
        sequence->Append(eng.tweens.Scale(*bg, {0, 1}, 0.75f));
        // Hides the background after it has narrowed to nothing, so it does not stay active over
        // the screen.
        sequence->AppendCallback([bg] { bg->SetActive(false); });
    });
}
