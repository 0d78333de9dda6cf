// The screen controller: the game screen, the live game it starts, and the screens and dialogs around it
// (ui/screens/), which it holds and reaches Back and the keys through. One class in two files:
// button_manager (set-up, the game screen, starting a game) and its back table with the keys.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/game_mode.h"
#include "engine/input/keys.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"
#include "ui/back_table.h"
#include "ui/screens/add_coin_dialog.h"
#include "ui/screens/comment_dialog.h"
#include "ui/screens/continue_offer.h"
#include "ui/screens/game_over_screen.h"
#include "ui/screens/gift_dialog.h"
#include "ui/screens/menu_screen.h"
#include "ui/screens/pause_dialog.h"
#include "ui/screens/screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/transition_wipe.h"

class ButtonManager : public engine::Behaviour, public ScreenHost {
  public:
    static inline ButtonManager* mInstance = nullptr;
    static ButtonManager* instance() { return mInstance; }

    // The screens and dialogs, each with its nodes and its buttons' handlers.
    MenuScreen menu;
    SettingsScreen settings{menu};
    PauseDialog pause{*this};
    CommentDialog comment;
    GameOverScreen gameOver{*this, comment};
    ContinueOffer continueOffer{*this, gameOver};
    GiftDialog gift;
    AddCoinDialog addCoin;
    TransitionWipe transition;

    // The game screen.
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
    // The mode badge: index 0 square, 1 hexagon.
    engine::Image* ReplayButtonImg = nullptr;
    std::array<std::string, 2> ReplayButtonSprites = {"icon_square_mode", "icon_hexagon_mode"};

    // The template of a live game (board, piece and play controller) and the live instance.
    engine::Prefab NormalGame;
    engine::Node* CurrentGame = nullptr;
    // Where live games are placed (the world root of the scene).
    engine::Node* gameParent = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Update only reads the keys of the frame; a key press wakes the window.
    float IdleSeconds() const override { return kIdleForever; }
    void OnDestroy() override;

    // The menu's mode buttons start (or restore) a game of that board.
    void ClickRectModeBtn();
    void ClickHexagonModeBtn();
    void InstantiateGameoObj(bool flag, const engine::Prefab& prefab);
    // The tool buttons' group accepts presses or not (off from a hammer strike to the next piece).
    void SetToolButtonsInteractable(bool interactable);
    // The coin store's back button.
    void ClickBackBtnInPurchaseUI();

    void StartNewGame() override;
    void DestroyCurrentGame() override;
    void ShowGameScreen(bool shown) override;
    bool GameScreenShown() const override;
    void SetGameButtonsInteractable(bool interactable) override;

    // Background pause: the game is not being played (no game screen), and a pop-up is open over it.
    bool OnUnPlaying() const;
    bool OnPopUpPanel() const;
    // The game's input waits while a dialog, the pause or the coin store is up over the game screen;
    // closing them gives it back (a move that plays is the game session's and goes on either way).
    bool InputHeld() const { return OnPopUpPanel(); }

    // One step back, as the phone's back key: the topmost screen of the back table takes it (a dialog
    // closes, the game pauses, the pause dialog continues, the menu quits on a second press within two
    // seconds). False when it quit.
    bool GoBack();
    // An ad break, an ad or the video's loading is up: the keys are the ad's, not the game's.
    static bool AdUp();
    // The screens Back and Esc reach, topmost first (button_manager_back.cpp).
    std::vector<BackRow> BackRows();
    // Keys of the game screen: 1/2/3 press the tools as a finger would; the others go to the play controller.
    void HandleGameKey(engine::Key key);

    // Set when the player asked to quit (the menu's second back press); the program ends its loop.
    static inline bool QuitRequested = false;

  private:
    void StartMode(GameMode mode);
    void AddButtonSounds();
    bool BackOnMenu();

    double lastMenuBack_ = -100;
    std::vector<BackRow> backRows_;
};
