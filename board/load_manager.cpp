// Start-up: screen fitting, first-run defaults, colours and the two saved games.
#include "board/load_manager.h"

#include <utility>

#include "board/coin_balance.h"
#include "board/global_value.h"
#include "board/hex_color.h"
#include "board/level_common.h"
#include "board/save_manager.h"
#include "board/screen_fit.h"
#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/ui.h"

void LoadManager::Awake() {
    engine::Engine& eng = *engine();
    eng.clock.targetFrameRate = 60;
    engine::ClaimInstance(mInstance, *this);
    // A scene loaded again (home from a game) may find the writer inside a save: its temporary file is
    // not one left by a crash.
    eng.files().Finish();
    eng.data().RemoveStaleTemporaries();
    SetUpScreen();
    GlobalValue::NineBoundaryColor = HexToColor("FFAF51FF");
    GlobalValue::DayTextColor = HexToColor("FAF7F0FF");
    GlobalValue::NightTextColor = HexToColor("212234FF");
    for (size_t i = 0; i < GlobalValue::GridSpriteColors.size(); ++i)
        GlobalValue::GridSpriteColors[i] = HexToColor(LevelCommon::GRID_COLORS[i]);
    WriteFirstRunDefaults();
    GlobalValue::CommentTimes = eng.store().GetInt("RateCount");
    // The balance lives in the store; every screen reads the process-wide copy.
    CoinBalance::Load(eng.store());
    RectGameDataList = LoadRectDatas(RectGameDataPath[0]);
    HexGameDataList = LoadHexDatas(HexGameDataPath[0]);
}

void LoadManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

// A desktop window can be resized at any time; fit again whenever the size changes.
void LoadManager::Update() {
    // SetUpScreen notes the size it fitted, so one change leads to one new fit.
    if (!(engine()->screenSize() == fittedScreen_))
        SetUpScreen();
}

void LoadManager::WriteFirstRunDefaults() {
    static constexpr std::pair<const char*, int> kDefaults[] = {
        {"CurrentTheme", 0},     {"IsTutorial", 0},      {"Sound", 0},
        {"RateCount", 0},        {"TotalCoinCount", 50}, {"RECTCURRENTREBORN", 0},
        {"HEXCURRENTREBORN", 0},
    };
    engine::SettingsStore& store = engine()->store();
    // Only missing keys are written, so later runs keep the player's values, and a key added to
    // this table also reaches stores that exist already.
    for (const auto& [key, value] : kDefaults)
        if (!store.HasKey(key))
            store.SetInt(key, value);
}

// A saved game is read only once the writes queued before are done: a new game screen reads the file
// the last one wrote.
bool LoadManager::NeedToGetSavedData(std::string_view fileName) {
    engine()->files().Finish();
    const engine::DataFolder& folder = engine()->data();
    if (fileName == HexGameDataPath[0])
        return Remember(fileName, SaveManager::LoadHex(folder, fileName)).has_value();
    return Remember(fileName, SaveManager::LoadRect(folder, fileName)).has_value();
}

RectDataList LoadManager::LoadRectDatas(std::string_view fileName) {
    engine()->files().Finish();
    if (auto data = Remember(fileName, SaveManager::LoadRect(engine()->data(), fileName)))
        return std::move(*data);
    return InitRectDataList(63);
}

HexDataList LoadManager::LoadHexDatas(std::string_view fileName) {
    engine()->files().Finish();
    if (auto data = Remember(fileName, SaveManager::LoadHex(engine()->data(), fileName)))
        return std::move(*data);
    return InitHexDataList(63);
}

bool LoadManager::MaySave(std::string_view fileName) const {
    // A file that has not been read yet may be saved.
    return unreadable_.find(fileName) == unreadable_.end();
}

// In the writer's queue, after the writes of the game before it; it replaces those still waiting.
void LoadManager::DeleteSaved(std::string_view fileName) const {
    if (!MaySave(fileName))
        return;
    engine()->files().Queue(
        std::string(fileName),
        [folder = engine()->data(), file = std::string(fileName)] {
            SaveManager::Delete(folder, file);
            return true;
        },
        true);
}

template <class T>
std::optional<T> LoadManager::Remember(std::string_view fileName, SavedGame<T> game) {
    // The latest read decides: any other outcome, even finding no game, lifts an earlier block on
    // the file.
    if (game.state == SavedGameState::Unreadable)
        unreadable_.emplace(fileName);
    else if (auto it = unreadable_.find(fileName); it != unreadable_.end())
        unreadable_.erase(it);
    return std::move(game.data);
}

void LoadManager::SetUpScreen() {
    engine::Engine& eng = *engine();
    engine::Vec2 screen = eng.screenSize();
    fittedScreen_ = screen;
    engine::Node* canvasNode = eng.scene().Find("Canvas");
    engine::Node* cameraNode = eng.scene().Find("Main Camera");
    engine::Canvas* canvas = canvasNode ? canvasNode->Get<engine::Canvas>() : nullptr;
    engine::Camera* camera = cameraNode ? cameraNode->Get<engine::Camera>() : nullptr;
    if (camera && designCameraSize_ == 0)
        designCameraSize_ = camera->orthographicSize;
    // Wide screens keep the camera the scene was made with, also after a resize from a narrow one.
    screen_fit::Fit fit = screen_fit::FitScreen(screen, designCameraSize_);
    if (canvas)
        canvas->SetMatchWidthOrHeight(fit.match);
    if (camera)
        camera->orthographicSize = fit.cameraSize;
}

engine::Color LoadManager::HexToColor(std::string_view text) {
    // The texts need all eight digits here: with six, the alpha would read as 0 and the colour
    // would be invisible.
    return ParseHexColor(text, true);
}
