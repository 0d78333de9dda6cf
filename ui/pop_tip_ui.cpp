#include "ui/pop_tip_ui.h"

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"

void PopTipUI::Awake() {
    engine::ClaimInstance(instance, *this);
}

void PopTipUI::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void PopTipUI::PopTip(const std::string& tip) {
    if (!popUp)
        return;
    engine::Engine& eng = *engine();
    engine::Node& text = popUp->node();
    engine::Node& box = *text.parent();
    popUp->text = tip;
    // A tip asked for again while it rises only changes its words; the rise and the fade go on.
    if (box.activeSelf())
        return;
    backupPos_ = box.position();
    popUp->color.a = 1;
    engine::Image* plate = box.Get<engine::Image>();
    // A rise of 3 units with the words gone in 1 s was over before a player read "Not Ready": the tip
    // now holds still enough, and whole, for about two seconds.
    constexpr float kHold = kShownSeconds - kFadeSeconds;
    if (plate) {
        if (plateAlpha_ < 0)
            plateAlpha_ = plate->color.a;
        plate->color.a = plateAlpha_;
        eng.tweens.Fade(*plate, 0, kFadeSeconds)->SetDelay(kHold).SetEase(engine::Ease::InSine);
    }
    box.SetActive(true);
    engine::Vec3 up = backupPos_ + engine::Vec3(0, kRise, 0);
    eng.tweens.Move(box, up, kShownSeconds)->SetEase(engine::Ease::OutQuad).OnComplete([this, &box] {
        box.SetPosition(backupPos_);
        box.SetActive(false);
        popUp->color.a = 1;
    });
    eng.tweens.Fade(*popUp, 0, kFadeSeconds)->SetDelay(kHold).SetEase(engine::Ease::InSine);
}
