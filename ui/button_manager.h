// The screen controller: every screen and dialog, their buttons and animations, and the live game they
// start. One class in several files: button_manager (set-up, menu, settings, game start), its dialogs,
// its game over and its animation helpers.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"
#include "ui/back_table.h"

class ButtonManager : public engine::Behaviour {
  public:
    static inline ButtonManager* mInstance = nullptr;
    static ButtonManager* instance() { return mInstance; }

    // Children of the gift dialog's panel.
    static constexpr size_t GiftBG = 0, ChooseText = 2, EndText = 3, RewardTip = 4, WatchTip = 5,
                            BeforeBtn = 6, AfterBtn = 7;
    static constexpr size_t CN = 0, EN = 1;
    // Dialogs grow in and shrink away in this time.
    static constexpr float kDialogSeconds = 0.5f;
    // What one rewarded video of the add-coin dialog or the game-over screen pays.
    static constexpr int kVideoCoins = 25;

    // Screens and dialogs.
    engine::Node* GameStartUI = nullptr;
    engine::Node* SettingUI = nullptr;
    engine::Node* GameUI = nullptr;
    engine::Node* PauseUI = nullptr;
    engine::Node* RebornUI = nullptr;
    engine::Node* GameOverUI = nullptr;
    engine::Node* unlockGiftUI = nullptr;
    engine::Node* addedCoinUi = nullptr;
    engine::Node* CommentUI = nullptr;
    engine::Node* TransitionBG = nullptr;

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
    // The sound switch's faces: shown while sound is on, and while it is off.
    std::array<engine::Node*, 2> SoundOnObjs{};
    std::array<engine::Node*, 2> SoundOffObjs{};
    engine::Image* ReplayButtonImg = nullptr;
    std::array<std::string, 2> ReplayButtonSprites = {"icon_square_mode", "icon_hexagon_mode"};
    engine::UiText* HexBestScroe_GameStartText = nullptr;
    engine::UiText* RectBestScroe_GameStartText = nullptr;
    engine::UiText* Scroe_GameOverText = nullptr;
    engine::UiText* BestScroe_GameOverText = nullptr;
    engine::Node* newrecordObj = nullptr;
    // The theme switch's face: Day, Night.
    engine::Image* daynightbtn_bg = nullptr;
    std::array<std::string, 2> daynight_sprites = {"icon_day", "icon_night"};
    // The theme switch's word in Chinese and in English, and the words it shows: index 0 Day, 1 Night.
    std::array<engine::UiText*, 2> daynight_words{};
    static constexpr std::array<std::array<const char*, 2>, 2> kDayNightWords = {
        {{"白天", "Day"}, {"夜晚", "Night"}}};
    engine::Node* videoforcoinBtn_GameOver = nullptr;
    // The coins that fly from an opened gift, and where they are made.
    engine::Prefab goldUITemplate;
    engine::Node* goldFlyRoot = nullptr;
    engine::UiText* tweenUpdateText = nullptr;
    int tweenStartNum = 0;
    int goldNum = 0;
    int flyCompleteNum = 0;
    engine::Node* curLogoObj = nullptr;
    // The floating message ("Out Of Move!"): a text as its first child.
    engine::Prefab UIPopText;
    // The rate prompt's rate button opens the store page through this, when set.
    std::function<void()> RateStar;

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

    // Menu and settings.
    void ClickRectModeBtn();
    void ClickHexagonModeBtn();
    void InstantiateGameoObj(bool flag, const engine::Prefab& prefab);
    void ClickSettingsBtn();
    void ClickBackBtnInSettingsUI();
    void ClickChangeThemeBtn();
    void ClickSoundOnBtn();
    void ClickSoundOffBtn();
    void GameStartUIAnimation();
    void UpdateBestScoreForGameStart();
    // The tool buttons' group accepts presses or not (off from a hammer strike to the next piece).
    void SetToolButtonsInteractable(bool interactable);

    // Pause.
    void ClickPauseBtnInGameOnUI();
    void ClickContinueBtnInPauseUI();
    void ClickHomeBtnInPauseUI();
    void RestartGameInPauseUI();

    // Add-coin dialog.
    void ClickAddCointnInGameOnUI();
    void ClickOkBtnInAddCoinUI();
    void VideoCallBackForCoins_AddCoin();
    void ClickCancelBtnInAddCoinUI();
    void ClickCloseBtnAfterAddedCoin();

    // Rate prompt.
    void ClickCancelBtnAtCommentUI();
    void ClickRateBtnAtCommentUI();
    // At a finished game: every fifth one shows the rate prompt, until the player answered it.
    void JudgeToShowCommentUI();
    // Offers an interstitial at one of the game's timing points (the clock decides).
    static void OfferInterstitial(const std::string& timingName);

    // Coin store.
    void ClickBackBtnInPurchaseUI();

    // Gift dialog.
    void ClickGiftBtnInGameOnUI();
    // Logs why a finger that went down on the gift button is refused (button_manager_gift.cpp).
    void LogRefusedGiftPress();
    void SelectGiftTipShow();
    void SelecteGiftCallback(int coinNum);
    void ClickOkBtnInUnlockGiftUI();
    void VideoCallBackForCoins_Gift();
    void ClickCancelBtnInUnlockGiftUI();
    void ClickCloseBtnAfterUnlockGIft();
    void GiftPickupSpawnFlyGold(int coinNum);

    // The end of a game: the continue offer, or the finish when there is none.
    void RebornToPlay();
    void ClickContinueBtnInRebornUI();
    void ClickCancelBtnInRebornUI();
    void WatchVideoCallBack_Relive();
    // The continue once the rewarded ad has closed.
    engine::Routine RebornAfterTheAd();
    void Reborn();
    void FailedCallBack_Relive();
    void GameOverForSure();
    void ShowGameOverAnimation();
    void ShowNewRecordUI();
    // A floating message that falls in from the top after `delay` seconds.
    engine::Routine CreateUIPopText(std::string text, float delay);
    void RestartGameInGameOverUI();
    void ClickHomeBtnInGameOverUI();
    void ClickWatchVideoBtnForCoins_GameOver();
    void VideoCallBackForCoins_GameOver();
    void GameOverVideoCoins();
    // The game-over buttons stand in two columns this far either side of the middle.
    static constexpr float kGameOverColumn = 150;
    // Retry beside the video button, or in the middle when the video button is hidden.
    void PlaceRetryButton(bool animate);

    // The failed-video callback of every dialog: the tip, the overlay hidden, the countdown going on.
    void FailedCallBack();

    // Background pause: the game is not being played (no game screen), a pop-up is open over it, and the
    // pause dialog shown at once after a return from the background.
    bool OnUnPlaying() const;
    bool OnPopUpPanel() const;
    void ShowPause();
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

    // The full-screen wipe.
    void ShowTransitionBG();

    // Interface animations.
    static void ScaleAnimation(engine::Node& ui, float beginsize, float endsize);
    static void LevelUIAnimation(engine::Node& ui);
    static void UIAnimation(engine::Node& temp, float time);
    static void ScrollAnimation(engine::Node& temp, engine::Vec2 fromPos);
    static void UIMoveAnimation(engine::Node& temp, engine::Vec2 fromPos, engine::Vec2 toPos, float time);
    // Shows the first (Chinese) or the second (English) child of a language pair.
    static void SetLang(engine::Node& parent);

    // Set when the player asked to quit (the menu's second back press); the program ends its loop.
    static inline bool QuitRequested = false;

  private:
    // Shows a dialog and grows its panel (first child) from 0 to 1.
    void HideMenu();
    void ShowGiftReward(int coinNum);
    void ShowGameOverScreen();
    void SetGameButtonsInteractable(bool interactable);
    // Loads "Main" again: every screen is built anew, the menu shows.
    void LoadHome();
    void OpenDialog(engine::Node* dialog);
    // Shrinks the dialog's panel, then hides the dialog and calls then.
    void CloseDialog(engine::Node* dialog, std::function<void()> then = {});
    void PlayPauseIn();
    void ShowVideo(std::function<void()> reward, const std::string& position);
    void ApplySoundSwitch(bool soundOn);
    void ShowThemeFace();
    void DeleteCurrentSave();
    void DestroyCurrentGame();
    void StartNewGame();
    bool Shown(const engine::Node* screen) const;
    void AddButtonSounds();

    bool BackOnMenu();
    double lastMenuBack_ = -100;
    std::vector<BackRow> backRows_;
};
