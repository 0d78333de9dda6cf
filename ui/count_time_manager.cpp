// The continue countdown.
#include "ui/count_time_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "ui/button_manager.h"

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
    restTime = kSeconds;
    IsCountingTime = true;
    if (timetext)
        timetext->text = std::to_string(static_cast<int>(kSeconds));
    if (TimeCountImg)
        TimeCountImg->fillAmount = 1;
}

// The text shows the seconds left cut to a whole number: 4 during the first second, 0 during the last.
void CountTimeManager::Update() {
    if (!IsCountingTime || !node().activeInHierarchy())
        return;
    restTime -= engine()->clock.deltaTime();
    if (TimeCountImg)
        TimeCountImg->fillAmount = restTime > 0 ? restTime / kSeconds : 0;
    if (timetext)
        timetext->text = std::to_string(restTime > 0 ? static_cast<int>(restTime) : 0);
    if (restTime <= 0) {
        IsCountingTime = false;
        if (ButtonManager* buttons = ButtonManager::instance())
            buttons->continueOffer.ClickCancelBtnInRebornUI();
    }
}
