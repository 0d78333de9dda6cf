// The screens' interface animations and the language pairs.
#include "ui/screens/screen_motion.h"

#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"
#include "ui/dialog_motion.h"

namespace {

// Null while the node is outside a scene or its scene has no engine, so each animation below tests
// the result before it starts a tween.
engine::TweenManager* TweensOf(const engine::Node& node) {
    engine::Scene* scene = node.scene();
    return scene && scene->engine() ? &scene->engine()->tweens : nullptr;
}

}  // namespace

void ScreenMotion::ScaleAnimation(engine::Node& ui, float beginsize, float endsize) {
    ui.SetLocalScale({beginsize, beginsize});
    if (engine::TweenManager* tweens = TweensOf(ui))
        tweens->Scale(ui, {endsize, endsize}, dialog_motion::kSeconds);
}

// Works through the CanvasGroup's alpha, so the element and what is under it fade as one; an
// element without a group is left as it is.
void ScreenMotion::LevelUIAnimation(engine::Node& ui) {
    auto* group = ui.Get<engine::CanvasGroup>();
    if (!group)
        return;
    group->alpha = 0;
    if (engine::TweenManager* tweens = TweensOf(ui))
        tweens->Fade(*group, 1, 1);
}

// The first child from the left, the second from the right, ...
void ScreenMotion::UIAnimation(engine::Node& temp, float time) {
    // The side flips in the loop's own step, so a child skipped for having no RectTransform still
    // uses up its turn: child 0 starts at x = -700, child 1 at 700, child 2 at -700 again.
    engine::TweenManager* tweens = TweensOf(temp);
    float side = -1;
    for (size_t i = 0; i < temp.childCount(); ++i, side = -side) {
        engine::Node& child = *temp.child(i);
        auto* rect = child.Get<engine::RectTransform>();
        if (!rect)
            continue;
        engine::Vec2 home = rect->anchoredPosition();
        // A child still on its way in stands somewhere between the side and its place. The running
        // tween is ended at its target first and home is read again; otherwise the halfway point
        // would become its new resting place.
        if (tweens && tweens->IsTweening(&child)) {
            tweens->Kill(&child, true);
            home = rect->anchoredPosition();
        }
        // Only x is moved aside; y stays at home's, so the child slides in level.
        rect->SetAnchoredPosition({side * 700, home.y});
        if (tweens)
            tweens->AnchorPos(*rect, home, time)->SetEase(engine::Ease::OutExpo);
    }
}

void ScreenMotion::ScrollAnimation(engine::Node& temp, engine::Vec2 fromPos) {
    auto* rect = temp.Get<engine::RectTransform>();
    if (!rect)
        return;
    // Home is read before the element is moved to fromPos, since the tween has to bring it back
    // there.
    engine::Vec2 home = rect->anchoredPosition();
    rect->SetAnchoredPosition(fromPos);
    if (engine::TweenManager* tweens = TweensOf(temp))
        tweens->AnchorPos(*rect, home, 0.4f);
}

void ScreenMotion::UIMoveAnimation(engine::Node& temp, engine::Vec2 fromPos, engine::Vec2 toPos, float time) {
    auto* rect = temp.Get<engine::RectTransform>();
    if (!rect)
        return;
    // A running move is dropped where it is, without being finished: both ends come from the
    // caller, so no resting place has to be recovered, and two tweens never pull at the same
    // position.
    engine::TweenManager* tweens = TweensOf(temp);
    if (tweens)
        tweens->Kill(&temp);
    rect->SetAnchoredPosition(fromPos);
    if (tweens)
        tweens->AnchorPos(*rect, toPos, time);
}

// Exactly one of the pair is shown, by the current language flag; a parent lacking either child is
// accepted.
void ScreenMotion::SetLang(engine::Node& parent) {
    if (engine::Node* chinese = parent.child(CN))
        chinese->SetActive(GlobalValue::isChinese);
    if (engine::Node* english = parent.child(EN))
        english->SetActive(!GlobalValue::isChinese);
}
