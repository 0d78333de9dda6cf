// The continue countdown.
#include "ui/count_time_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "ui/button_manager.h"

// The ring image sits on this node and the text on a sibling; either may be absent, and the other
// methods then skip it. ShowCountdown starts a count, Update adds up frame time, and reaching zero
// cancels the continue offer.
void CountTimeManager::Awake() {
    engine::ClaimInstance(instance, *this);
    TimeCountImg = node().Get<engine::Image>();
    if (engine::Node* seconds = node().parent() ? node().parent()->child(2) : nullptr)
        timetext = seconds->Get<engine::UiText>();
}

void CountTimeManager::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void CountTimeManager::ShowCountdown() {
    counted_ = 0;
    restTime = kSeconds;
    IsCountingTime = true;
    if (timetext)
        timetext->text = std::to_string(kSeconds);
    if (TimeCountImg)
        TimeCountImg->fillAmount = 1;
}

// The text shows the seconds left cut to a whole number: 4 during the first second, 0 during the last.
void CountTimeManager::Update() {
    // Pausing or hiding leaves counted_ as it is, so the count goes on from where it stopped.
    if (!IsCountingTime || !node().activeInHierarchy())
        return;
    counted_ += engine()->clock.deltaTime();
    // After 1.2 s, left is 3800: the ring shows 0.76 and the text "3". The maximum holds the
    // result at 0 when the last frame overshoots.
    int64_t left = std::max<int64_t>(0, int64_t{kSeconds} * 1000 - std::llround(counted_ * 1000));
    restTime = static_cast<float>(left) / 1000;
    if (TimeCountImg)
        TimeCountImg->fillAmount = static_cast<float>(left) / (kSeconds * 1000);
    if (timetext)
        timetext->text = std::to_string(left / 1000);
    if (left == 0) {
        // Cleared before the call so the cancel runs once per countdown, and a countdown started
        // from within it would keep running.
        IsCountingTime = false;
        if (ButtonManager* buttons = ButtonManager::instance())
            buttons->continueOffer.ClickCancelBtnInRebornUI();
    }
}
