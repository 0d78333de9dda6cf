#include "ui/button_manager.h"

#include "ads/ads_manager.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"

void ButtonManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    engine::SettingsStore& store = engine()->store();
    if (HexBestScroe_GameStartText)
        HexBestScroe_GameStartText->text = std::to_string(store.GetInt("HexBest"));
    if (RectBestScroe_GameStartText)
        RectBestScroe_GameStartText->text = std::to_string(store.GetInt("RectBest"));
}

void ButtonManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

// Only the square board asks for the banner here; the hexagon board waits for the banner schedule.
void ButtonManager::ClickRectModeBtn() {
    OstraLib::AdsManager::instance().ShowADBanner(OstraLib::BOTTOM_Y_0);
    GlobalValue::Gamemode = GameMode::Rectangle;
    if (GameStartUI)
        GameStartUI->SetActive(false);
    if (GameUI)
        GameUI->SetActive(true);
    InstantiateGameoObj(true, NormalGame);
    if (ReplayButtonImg)
        ReplayButtonImg->sprite = ReplayButtonSprites[0];
}

void ButtonManager::ClickHexagonModeBtn() {
    GlobalValue::Gamemode = GameMode::Hexagon;
    if (GameStartUI)
        GameStartUI->SetActive(false);
    if (GameUI)
        GameUI->SetActive(true);
    InstantiateGameoObj(true, NormalGame);
    if (ReplayButtonImg)
        ReplayButtonImg->sprite = ReplayButtonSprites[1];
}

void ButtonManager::InstantiateGameoObj(bool /*flag*/, const engine::Prefab& prefab) {
    if (GameUI)
        GameUI->SetActive(true);
    if (!prefab || !gameParent)
        return;
    engine::Node& game = engine::Instantiate(prefab, *gameParent);
    game.localPosition = {0, 0, 0};
    game.localRotation = 0;
    CurrentGame = &game;
}

void ButtonManager::SetToolButtonsInteractable(bool interactable) {
    if (!GameToolButtons)
        return;
    if (auto* group = GameToolButtons->Get<engine::CanvasGroup>())
        group->interactable = interactable;
}
