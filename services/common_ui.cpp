// The loading overlay shared by the screens, and the switch to the next scene behind it.
#include "services/common_ui.h"

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "services/timer.h"

namespace {

// Takes everything by value: the scene that started it, this overlay included, goes with the load.
engine::Routine LoadAfterFrame(engine::Engine* eng, std::string sceneName) {
    co_await engine::WaitFrames{1};
    auto builder = CommonUI::sceneBuilders.find(sceneName);
    if (builder != CommonUI::sceneBuilders.end())
        builder->second(*eng);
    else
        eng->LoadScene(sceneName);
}

}  // namespace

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

void CommonUI::LoadNextScene(const std::string& sceneName) {
    LoadingActive();
    engine()->routines.Start(LoadAfterFrame(engine(), sceneName), &node());
}
