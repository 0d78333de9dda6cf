/*
 * Shows and hides the loading overlay, with a time limit on each showing, and converts its fill
 * between a fraction and a percentage.
 */
#include "ui/common_ui.h"

#include "engine/core/engine.h"
#include "services/timer.h"

void CommonUI::LoadingActive() {
    if (!Loading)
        return;
    Loading->SetActive(true);
    OstraLib::Timer& timer = OstraLib::Timer::createTimer(engine()->scene(), "Wait60SecondFinishedTimer");
    timer.startTiming(60, [this] { WaitFor60Second(); });
}

void CommonUI::LoadingInactive() {
    if (Loading)
        Loading->SetActive(false);
}

int CommonUI::Value() const {
    // The cast drops the rest: a fill of 0.456 gives 45.
    return loadImage ? static_cast<int>(loadImage->fillAmount * 100) : 0;
}

void CommonUI::SetValue(int percent) {
    if (loadImage)
        loadImage->fillAmount = static_cast<float>(percent) / 100.0f;
}

void CommonUI::WaitFor60Second() {
    if (Loading && Loading->activeSelf())
        Loading->SetActive(false);
}
