// The screen controller's set-up, the game screen and starting a game.
#include "ui/button_manager.h"

#include "ads/ads_manager.h"
#include "board/global_value.h"
#include "board/grid_creater.h"
#include "board/load_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "play/normal_game_controller.h"
#include "ui/coin_manager.h"
#include "ui/sound_manager.h"

// Sets up the screen controller and carries a game from the menu to its end. Waking claims the
// shared instance and builds the back table; once the scene is built, its buttons get their sound.
// A mode button records the board, hides the menu and places the game prefab under gameParent,
// with CurrentGame pointing at the live copy. Starting anew replaces the saved data first, then
// swaps that live copy for a fresh one.
void ButtonManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
    backRows_ = BackRows();
    menu.GameStartUIAnimation();
    menu.UpdateBestScoreForGameStart();
    GlobalValue::SoundOpen = engine()->store().GetInt("Sound");
}

// Once the scene is built: the stored sound choice holds, and every button made with the scene clicks.
void ButtonManager::Start() {
    settings.Start(*engine());
    AddButtonSounds();
}

void ButtonManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

void ButtonManager::AddButtonSounds() {
    engine::Node* canvas = engine()->scene().Find("Canvas");
    if (!canvas)
        return;
    engine::Visit(*canvas, [](engine::Node& n) {
        if (auto* button = n.Get<engine::Button>())
            button->AddListener([] { SoundManager::Play(SoundManager::ButtonSource); });
        return true;
    });
}

// Only the square board asks for the banner here; the hexagon board waits for the banner schedule.
void ButtonManager::ClickRectModeBtn() {
    OstraLib::AdsManager::instance().ShowADBanner(OstraLib::BOTTOM_Y_0);
    StartMode(GameMode::Rectangle);
}

void ButtonManager::ClickHexagonModeBtn() {
    StartMode(GameMode::Hexagon);
}

void ButtonManager::StartMode(GameMode mode) {
    // Stored before the game is made, so whatever reads the mode while the prefab is instantiated
    // already finds the new one.
    GlobalValue::Gamemode = mode;
    menu.Hide();
    InstantiateGameoObj(true, NormalGame);
    if (ReplayButtonImg)
        ReplayButtonImg->sprite = ReplayButtonSprites[mode == GameMode::Hexagon ? 1 : 0];
}

void ButtonManager::InstantiateGameoObj(bool /*flag*/, const engine::Prefab& prefab) {
    ShowGameScreen(true);
    // Without a prefab or a parent the game screen is still shown, but CurrentGame stays as it
    // was.
    if (!prefab || !gameParent)
        return;
    engine::Node& game = engine::Instantiate(prefab, *gameParent);
    game.SetLocalPosition({0, 0, 0});
    game.SetLocalRotation(0);
    CurrentGame = &game;
}

void ButtonManager::SetToolButtonsInteractable(bool interactable) {
    if (!GameToolButtons)
        return;
    if (auto* group = GameToolButtons->Get<engine::CanvasGroup>())
        group->interactable = interactable;
}

void ButtonManager::ClickBackBtnInPurchaseUI() {
    if (CoinManager::Instance)
        CoinManager::Instance->HiddenCoinStore();
}

void ButtonManager::ShowGameScreen(bool shown) {
    if (GameUI)
        GameUI->SetActive(shown);
}

bool ButtonManager::GameScreenShown() const {
    return GameUI && GameUI->activeSelf();
}

void ButtonManager::SetGameButtonsInteractable(bool interactable) {
    if (gameOnButtonsCanvasG)
        gameOnButtonsCanvasG->interactable = interactable;
}

void ButtonManager::DestroyCurrentGame() {
    // The controller leaves while its node is still there; only then is the node destroyed.
    if (NormalGameController* game = NormalGameController::instance())
        game->Leave();
    if (CurrentGame)
        CurrentGame->Destroy();
    // Cleared so that a second call finds no node to destroy.
    CurrentGame = nullptr;
}

void ButtonManager::StartNewGame() {
    DeleteCurrentSave();
    LoadManager& loader = *LoadManager::Instance();
    // Only the list of the current mode is refilled; the other board's list is left alone.
    if (GlobalValue::Hexagon())
        loader.HexGameDataList = InitHexDataList(63);
    else
        loader.RectGameDataList = InitRectDataList(63);
    // The old game must go first: InstantiateGameoObj overwrites CurrentGame, the pointer through
    // which the old node is destroyed.
    DestroyCurrentGame();
    InstantiateGameoObj(true, NormalGame);
}
