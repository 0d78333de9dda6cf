// The dialogs' motion, and what every screen may do to the game around it.
#include "ui/screens/screen.h"

#include "ads/inter_timing.h"
#include "board/global_value.h"
#include "board/load_manager.h"
#include "services/common_ui.h"
#include "services/track_event.h"
#include "ui/dialog_motion.h"

// Yields null both without a panel and, as ShowPanelChild allows for, when the child itself is
// null, so callers test the result before using it.
engine::Node* Screen::PanelChild(size_t index) const {
    engine::Node* panel = Panel();
    return panel ? panel->child(index) : nullptr;
}

void Screen::ShowPanelChild(size_t index, bool shown) const {
    if (engine::Node* node = PanelChild(index))
        node->SetActive(shown);
}

// Eng() goes through root without a check, so root is tested first; without one nothing opens.
void Screen::Grow() const {
    if (root)
        dialog_motion::Open(Eng(), *root, Panel(), engine::Ease::OutQuad);
}

// Without a root nothing closes and `then` is dropped, not run.
void Screen::Shrink(std::function<void()> then) const {
    if (root)
        dialog_motion::Close(Eng(), *root, Panel(), engine::Ease::OutQuad, std::move(then));
}

void DeleteCurrentSave() {
    const std::string& file =
        GlobalValue::Hexagon() ? LoadManager::HexGameDataPath[0] : LoadManager::RectGameDataPath[0];
    LoadManager::Instance()->DeleteSaved(file);
}

// Looks the builder up with find, so a missing "Main" entry leaves the current scene standing and
// adds no empty entry to the table.
void LoadHome(engine::Engine& engine) {
    auto builder = CommonUI::sceneBuilders.find("Main");
    if (builder != CommonUI::sceneBuilders.end())
        builder->second(engine);
}

// The new count is stored before it is reported: a stored 4 becomes 5, and the event carries "5".
void CountAndTrack(engine::SettingsStore& store, const std::string& key) {
    int times = store.GetInt(key) + 1;
    store.SetInt(key, times);
    OstraLib::TrackEvent::Track(key, "Times", std::to_string(times));
}

void OfferInterstitial(const std::string& timingName) {
    if (OstraLib::InterTiming::Instance)
        OstraLib::InterTiming::Instance->InterShowTiming(timingName);
}
