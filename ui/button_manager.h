// The screen controller: the menu, the game screen and the live game they start.
#pragma once

#include <array>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"

class ButtonManager : public engine::Behaviour {
  public:
    static inline ButtonManager* mInstance = nullptr;
    static ButtonManager* instance() { return mInstance; }

    engine::Node* GameStartUI = nullptr;
    engine::Node* GameUI = nullptr;
    engine::Node* ChuiziBtn = nullptr;
    engine::Node* RefreshBtn = nullptr;
    engine::Node* RetryBtn = nullptr;
    engine::Node* GameToolButtons = nullptr;              // the tool buttons' group
    engine::CanvasGroup* gameOnButtonsCanvasG = nullptr;  // every button of the game screen
    // The gift button: it takes presses only while the gift is unlocked.
    engine::Node* GiftBtn = nullptr;
    // The hammer that swings over a cell the hammer tool strikes.
    engine::Prefab HammerTool;
    engine::Node* TutorialText = nullptr;
    engine::Image* ReplayButtonImg = nullptr;
    std::array<std::string, 2> ReplayButtonSprites = {"icon_square_mode", "icon_hexagon_mode"};
    engine::UiText* HexBestScroe_GameStartText = nullptr;
    engine::UiText* RectBestScroe_GameStartText = nullptr;

    // The template of a live game (board, piece and play controller) and the live instance.
    engine::Prefab NormalGame;
    engine::Node* CurrentGame = nullptr;
    // Where live games are placed (the world root of the scene).
    engine::Node* gameParent = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ClickRectModeBtn();
    void ClickHexagonModeBtn();
    void InstantiateGameoObj(bool flag, const engine::Prefab& prefab);
    // The tool buttons' group accepts presses or not (off from a hammer strike to the next piece).
    void SetToolButtonsInteractable(bool interactable);
};
