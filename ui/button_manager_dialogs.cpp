// The screen controller's dialogs: pause, add-coin, rate prompt, the coin store's back button, the
// background-pause callbacks, the back key and the transition wipe.
#include <array>

#include <fmt/format.h>

#include "ads/inter_timing.h"
#include "ads/video_ad.h"
#include "board/coin_balance.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "play/normal_game_controller.h"
#include "services/common_ui.h"
#include "services/track_event.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/more_game_ui.h"
#include "ui/pop_tip_ui.h"

namespace {

// A second back press on the menu within this time quits.
constexpr double kQuitSeconds = 2;

// Adds one to a counter of the store and answers the new count.
int Count(engine::SettingsStore& store, const char* key) {
    int count = store.GetInt(key) + 1;
    store.SetInt(key, count);
    return count;
}

}  // namespace

// The dialog is switched on first, then its first child grows from nothing. A closing shrink still
// running on that panel is killed, since it would work against the growth and switch the dialog
// off at its end.
void ButtonManager::OpenDialog(engine::Node* dialog) {
    if (!dialog)
        return;
    dialog->SetActive(true);
    if (engine::Node* panel = dialog->child(0)) {
        engine()->tweens.Kill(panel);
        ScaleAnimation(*panel, 0, 1);
    }
}

// What becomes of `then` depends on what there is to close: with no dialog it is not run, with no
// panel it runs at once, and otherwise it runs when the shrink of kDialogSeconds has finished.
void ButtonManager::CloseDialog(engine::Node* dialog, std::function<void()> then) {
    if (!dialog)
        return;
    engine::Node* panel = dialog->child(0);
    if (!panel) {
        dialog->SetActive(false);
        if (then)
            then();
        return;
    }
    engine()->tweens.Kill(panel);
    // Taps on a closing dialog do nothing; the group is given back when it opens again.
    auto* group = dialog->Get<engine::CanvasGroup>();
    if (group)
        group->interactable = false;
    // The callback holds plain pointers to the dialog and its group, so both have to outlive the
    // shrink. The dialog is inactive and its group usable again before `then` runs, which lets
    // `then` open the same dialog anew.
    engine()->tweens.Scale(*panel, {0, 0}, kDialogSeconds)->OnComplete([dialog, group, then] {
        dialog->SetActive(false);
        if (group)
            group->interactable = true;
        if (then)
            then();
    });
}

// The pause-in animation: the dimmed back fades in while the panel drops in from above with a bounce.
void ButtonManager::PlayPauseIn() {
    if (!PauseUI)
        return;
    if (auto* group = PauseUI->Get<engine::CanvasGroup>()) {
        group->alpha = 0;
        engine()->tweens.Fade(*group, 1, 0.25f);
    }
    engine::Node* panel = PauseUI->child(0);
    auto* rect = panel ? panel->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    engine()->tweens.Kill(panel);
    // This entrance moves the panel and leaves its scale alone, so the scale has to be full before
    // it starts.
    panel->SetLocalScale({1, 1});
    // The panel starts 900 units above its resting place at {0, 0}; OutBack carries it a little
    // past that point before it settles, which makes the bounce.
    rect->SetAnchoredPosition({0, 900});
    engine()->tweens.AnchorPos(*rect, {0, 0}, 0.45f)->SetEase(engine::Ease::OutBack);
}

void ButtonManager::LoadHome() {
    // With no builder registered under "Main" the call does nothing and the current scene stays.
    auto builder = CommonUI::sceneBuilders.find("Main");
    if (builder != CommonUI::sceneBuilders.end())
        builder->second(*engine());
}

void ButtonManager::ClickPauseBtnInGameOnUI() {
    GameController::PauseGame();
    if (!PauseUI)
        return;
    PauseUI->SetActive(true);
    PlayPauseIn();
}

// Back from the background with nothing open: the pause dialog, at once, without its animation.
void ButtonManager::ShowPause() {
    // Sets directly the state in which PlayPauseIn ends: scale 1, position {0, 0} and alpha 1. A
    // change to the dialog's resting place has to be made in both methods.
    if (!Shown(GameUI) || !PauseUI)
        return;
    GameController::PauseGame();
    PauseUI->SetActive(true);
    if (engine::Node* panel = PauseUI->child(0)) {
        // A drop still under way would go on moving the panel after it has been put in place.
        engine()->tweens.Kill(panel);
        panel->SetLocalScale({1, 1});
        if (auto* rect = panel->Get<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    if (auto* group = PauseUI->Get<engine::CanvasGroup>())
        group->alpha = 1;
}

void ButtonManager::ClickContinueBtnInPauseUI() {
    GameController::ContinueGame();
    if (PauseUI)
        PauseUI->SetActive(false);
    OfferInterstitial("Pause2Continue");
}

// Home keeps the saved game for the next visit, except in the tutorial, which then starts over.
void ButtonManager::ClickHomeBtnInPauseUI() {
    GlobalValue::IsPlayingGame = false;
    // The tutorial flag is read from the running game's controller, so this check comes before the
    // home scene is loaded.
    if (NormalGameController* game = NormalGameController::instance(); game && game->IsTutorial)
        DeleteCurrentSave();
    // The lock belongs to the class and not to a scene, so one left on would carry over to the
    // next game.
    GameController::LockMoveBlocks = false;
    LoadHome();
    // Offered from the fresh menu: the clock's keeper outlives the scene load.
    if (OstraLib::InterTiming::Instance)
        OstraLib::InterTiming::Instance->InterDelayShowTiming("Pause2Home");
}

void ButtonManager::RestartGameInPauseUI() {
    StartNewGame();
    if (PauseUI)
        PauseUI->SetActive(false);
    GameController::ContinueGame();
    OfferInterstitial("PauseRetry");
}

void ButtonManager::ClickAddCointnInGameOnUI() {
    GameController::PauseGame();
    if (!addedCoinUi)
        return;
    OpenDialog(addedCoinUi);
    // The panel has two faces: children 0 and 3 make up the offer, children 1 and 4 the thanks
    // after the video. Opening sets the first pair, because the last visit may have ended on the
    // second; VideoCallBackForCoins_AddCoin swaps them.
    engine::Node& panel = *addedCoinUi->child(0);
    panel.child(0)->SetActive(true);
    panel.child(1)->SetActive(false);
    panel.child(3)->SetActive(true);
    panel.child(4)->SetActive(false);
}

void ButtonManager::ClickOkBtnInAddCoinUI() {
    ShowVideo([this] { VideoCallBackForCoins_AddCoin(); }, "GetCoinsInGameOn");
}

void ButtonManager::VideoCallBackForCoins_AddCoin() {
    // Counted here, in the reward callback, so "AddCoinsIng" grows with rewarded videos and not
    // with presses of the button.
    int times = Count(engine()->store(), "AddCoinsIng");
    OstraLib::TrackEvent::Track("AddCoinsIng", "Times", std::to_string(times));
    if (addedCoinUi) {
        engine::Node& panel = *addedCoinUi->child(0);
        panel.child(0)->SetActive(false);
        panel.child(3)->SetActive(false);
        panel.child(1)->SetActive(true);
        panel.child(4)->SetActive(true);
    }
    // The coins are added whether or not the dialog exists, and before the text is refreshed, so
    // that the display can show the new balance.
    CoinBalance::Add(engine()->store(), kVideoCoins);
    if (CoinManager::Instance)
        CoinManager::Instance->UpdateGoldCoinUiText();
}

// The game goes on at once; it does not wait for the dialog to finish shrinking.
void ButtonManager::ClickCancelBtnInAddCoinUI() {
    GameController::ContinueGame();
    CloseDialog(addedCoinUi);
}

void ButtonManager::ClickCloseBtnAfterAddedCoin() {
    CloseDialog(addedCoinUi);
    GameController::ContinueGame();
}

// "Later" counts again from 0 at the next launch; "rate" ends the prompts for good.
void ButtonManager::ClickCancelBtnAtCommentUI() {
    if (CommentUI)
        CommentUI->SetActive(false);
    engine()->store().SetInt("RateCount", 0);
}

void ButtonManager::ClickRateBtnAtCommentUI() {
    if (CommentUI)
        CommentUI->SetActive(false);
    if (RateStar)
        RateStar();
    // The -1 goes to both places: the stored one is kept beyond this run, while CommentTimes is
    // what JudgeToShowCommentUI tests, so the prompts stop at once.
    engine()->store().SetInt("RateCount", -1);
    GlobalValue::CommentTimes = -1;
}

// Every fifth finished game asks for a rating instead of offering an interstitial.
void ButtonManager::JudgeToShowCommentUI() {
    if (GlobalValue::CommentTimes == -1) {
        OfferInterstitial("GameOverEnd");
        return;
    }
    // For example, a count of 4 becomes 5, and 5 % 5 == 0 opens the prompt; the games that make it
    // 6 to 9 offer an interstitial, and 10 asks again. Without a CommentUI the fifth game falls
    // back to the interstitial too.
    ++GlobalValue::CommentTimes;
    if (GlobalValue::CommentTimes % 5 == 0 && CommentUI)
        OpenDialog(CommentUI);
    else
        OfferInterstitial("GameOverEnd");
    engine()->store().SetInt("RateCount", GlobalValue::CommentTimes);
}

void ButtonManager::OfferInterstitial(const std::string& timingName) {
    if (OstraLib::InterTiming::Instance)
        OstraLib::InterTiming::Instance->InterShowTiming(timingName);
}

void ButtonManager::ClickBackBtnInPurchaseUI() {
    GameController::ContinueGame();
    if (CoinManager::Instance)
        CoinManager::Instance->HiddenCoinStore();
}

void ButtonManager::ShowVideo(std::function<void()> reward, const std::string& position) {
    OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    if (!video)
        return;
    // One VideoAD instance serves the different offers, so both callbacks are replaced before each
    // showing; a callback left from an earlier offer would otherwise answer for this one. Without
    // an instance neither callback runs.
    video->SetRewardCallback(std::move(reward));
    video->SetFailCallback([this] { FailedCallBack(); });
    video->ShowADVideo(position);
}

// Pays nothing and leaves the dialog that asked for the video as it is, so the player can try
// again. Both loading signs are taken down, the tip's and the video's.
void ButtonManager::FailedCallBack() {
    if (PopTipUI::instance) {
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? "暂无资源" : "Not Ready");
        PopTipUI::instance->LoadingInactive();
    }
    if (OstraLib::VideoAD::instance)
        OstraLib::VideoAD::instance->LoadingInactive();
    engine::Log("video call back failed");
}

// True on the menu and on the game-over screen alike, since ShowGameOverScreen hides GameUI.
bool ButtonManager::OnUnPlaying() const {
    return !Shown(GameUI);
}

bool ButtonManager::OnPopUpPanel() const {
    if (!Shown(GameUI))
        return false;
    // The coin store belongs to CoinManager; without one the pointer stays null and is passed to
    // Shown like the others.
    const engine::Node* store = CoinManager::Instance ? CoinManager::Instance->CoinStoreUI : nullptr;
    const std::array<const engine::Node*, 6> panels = {PauseUI,    addedCoinUi,  RebornUI,
                                                       GameOverUI, unlockGiftUI, store};
    for (const engine::Node* panel : panels)
        if (Shown(panel))
            return true;
    return false;
}

// Closes one layer a press: the first screen found shown takes it, so the tests run from the
// topmost layer down. GameUI stays shown beneath its dialogs; tested earlier, it would open the
// pause dialog under them. The answer is false for the second press on the menu, which asks to
// quit, and true otherwise, even when nothing reacted.
bool ButtonManager::GoBack() {
    const engine::Node* store = CoinManager::Instance ? CoinManager::Instance->CoinStoreUI : nullptr;
    // The leaderboard and the more-games list sit over the menu or the game-over screen: they close first.
    LeaderboardUI* board = LeaderboardUI::instance;
    MoreGameUI* moreGames = MoreGameUI::instance;
    if (board && board->shown()) {
        board->Hide();
    } else if (moreGames && Shown(moreGames->moreGameUI)) {
        moreGames->CloseMoreGame();
    } else if (Shown(CommentUI)) {
        ClickCancelBtnAtCommentUI();
    } else if (Shown(store)) {
        ClickBackBtnInPurchaseUI();
    } else if (Shown(UnlockGiftUI)) {
        // Only once the gift is shown: before that the boxes are still being dealt.
        engine::Node* panel = UnlockGiftUI->child(0);
        // While neither button is shown the press is used up without effect, so it does not reach
        // the screens below.
        if (Shown(panel->child(BeforeBtn)) || Shown(panel->child(AfterBtn)))
            ClickCancelBtnInUnlockGiftUI();
    } else if (Shown(addedCoinUi)) {
        ClickCancelBtnInAddCoinUI();
    } else if (Shown(RebornUI)) {
        ClickCancelBtnInRebornUI();
    } else if (Shown(GameOverUI)) {
        ClickHomeBtnInGameOverUI();
    } else if (Shown(PauseUI)) {
        ClickContinueBtnInPauseUI();
    } else if (Shown(SettingUI)) {
        ClickBackBtnInSettingsUI();
    } else if (Shown(GameUI)) {
        ClickPauseBtnInGameOnUI();
    } else if (Shown(GameStartUI)) {
        double now = engine()->clock.unscaledTime();
        // With the first press at 10.0 s, one at 11.5 s quits (1.5 <= 2), while one at 13.0 s
        // shows the tip again and starts a new two seconds. Unscaled time keeps the span the same
        // whatever the game's time scale is.
        if (now - lastMenuBack_ <= kQuitSeconds)
            return false;
        lastMenuBack_ = now;
        if (PopTipUI::instance)
            PopTipUI::instance->PopTip(GlobalValue::isChinese ? "再按一次退出" : "Press again to quit");
    }
    return true;
}

void ButtonManager::Update() {
    for (engine::Key key : engine()->input.keysDown()) {
        if (key == engine::Key::Escape || key == engine::Key::Back) {
            // Quitting is just requested here through the flag; the remaining keys of this frame
            // are still handled.
            if (!GoBack())
                QuitRequested = true;
        } else {
            HandleGameKey(key);
        }
    }
}

// Keys press the tool buttons the way a finger would (only when they take presses), turn the piece, and
// aim and drop it.
void ButtonManager::HandleGameKey(engine::Key key) {
    // The ad-break notice covers the board and takes its taps, so it takes the keys too.
    const OstraLib::InterTiming* ads = OstraLib::InterTiming::Instance;
    // Keys bypass the hit testing that lets an open panel catch a finger, so everything that
    // covers the board has to be checked here.
    if (!Shown(GameUI) || OnPopUpPanel() || (ads && ads->isAdBreaking))
        return;
    engine::Node* button = key == engine::Key::Num1   ? ChuiziBtn
                           : key == engine::Key::Num2 ? RefreshBtn
                           : key == engine::Key::Num3 ? RetryBtn
                                                      : nullptr;
    if (button && engine::AcceptsPresses(*button))
        button->Get<engine::Button>()->Click();
    // The tool buttons above work without a game controller; turning, aiming and dropping need
    // one.
    NormalGameController* game = NormalGameController::instance();
    if (!game)
        return;
    using engine::Key;
    // The order of the branches matters: Space, Up, Left and Right serve both the hammer and the
    // piece. While UsingChuiZiTool is set the hammer's branches catch them first, so the piece is
    // neither moved nor dropped. Turning comes before both and works in either state.
    if (key == Key::R || key == Key::Tab)
        game->TurnPieceByKey();
    else if (game->UsingChuiZiTool && (key == Key::Space || key == Key::Enter))
        game->StrikeHammerTarget();
    else if (game->UsingChuiZiTool &&
             (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down))
        game->MoveHammerTarget(key == Key::Left    ? engine::Vec2{-1, 0}
                               : key == Key::Right ? engine::Vec2{1, 0}
                               : key == Key::Up    ? engine::Vec2{0, 1}
                                                   : engine::Vec2{0, -1});
    else if (key == engine::Key::Left || key == engine::Key::Right)
        game->AimPieceByKey(key == engine::Key::Left ? -1 : 1);
    else if (key == engine::Key::Up || key == engine::Key::Space)
        game->DropPieceByKey();
}

void ButtonManager::ShowTransitionBG() {
    if (!TransitionBG)
        return;
    engine::Engine& eng = *engine();
    engine::Node* bg = TransitionBG;
    bg->SetLocalScale({1, 1});
    bg->SetActive(true);
    engine::Node* wipe = bg->child(0);
    auto* group = wipe ? wipe->Get<engine::CanvasGroup>() : nullptr;
    // The last run left the group faded to 0, so without this the wipe would be invisible the
    // second time.
    if (group)
        group->alpha = 1;
    if (wipe) {
        wipe->SetLocalScale({0, 1});
        eng.tweens.Scale(*wipe, {1, 1}, 0.65f);
    }
    bg->SetLocalScale({0, 1});
    // The whole run takes 2.3 s: 0.65 to cover the screen, 0.4 held, 0.5 for the fade and 0.75 to
    // shrink away. Without a group the fade drops out and it takes 1.8 s. The callbacks hold the
    // engine, the background and the group but not this controller.
    eng.tweens.Scale(*bg, {1, 1}, 0.65f)->OnComplete([&eng, bg, group] {
        auto sequence = eng.tweens.CreateSequence(bg);
        sequence->AppendInterval(0.4f);
        if (group)
            sequence->Append(eng.tweens.Fade(*group, 0, 0.5f));
        sequence->Append(eng.tweens.Scale(*bg, {0, 1}, 0.75f));
        // Comes last in the sequence, so the background stays active until it has shrunk to no
        // width.
        sequence->AppendCallback([bg] { bg->SetActive(false); });
    });
}
