// The screen controller's dialogs: pause, add-coin, rate prompt, the coin store's back button and the
// transition wipe.
#include <array>

#include <fmt/format.h>

#include "ads/inter_timing.h"
#include "ads/video_ad.h"
#include "board/coin_balance.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/normal_game_controller.h"
#include "services/common_ui.h"
#include "services/track_event.h"
#include "ui/ads_time_counter.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/pop_tip_ui.h"

namespace {

// Adds one to a counter of the store and answers the new count.
int Count(engine::SettingsStore& store, const char* key) {
    int count = store.GetInt(key) + 1;
    // Stored before it is returned, so the caller reports the same number the store holds: a
    // stored 4 becomes 5, and 5 is returned.
    store.SetInt(key, count);
    return count;
}

}  // namespace

void ButtonManager::OpenDialog(engine::Node* dialog) {
    if (!dialog)
        return;
    dialog->SetActive(true);
    if (engine::Node* panel = dialog->child(0)) {
        // A close may still be shrinking this panel; its tween is stopped first, or two animations
        // would set the scale at once.
        engine()->tweens.Kill(panel);
        ScaleAnimation(*panel, 0, 1);
    }
}

// Shrinks the panel to nothing and switches the dialog off only when that tween completes. The
// follow-up runs last, with the dialog already hidden, and may be empty.
void ButtonManager::CloseDialog(engine::Node* dialog, std::function<void()> then) {
    if (!dialog)
        return;
    engine::Node* panel = dialog->child(0);
    // With no panel to shrink, the dialog closes at once and the follow-up runs before this call
    // returns.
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
    // The callback runs after this call has returned, so it holds its own copies of the pointers
    // and of the follow-up.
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
    // Stops a drop that is still running before the start position is set, so the old tween cannot
    // move the panel again.
    engine()->tweens.Kill(panel);
    panel->SetLocalScale({1, 1});
    // Starts 900 units above the resting place at 0; OutBack runs a little past the target and
    // returns, which makes the bounce.
    rect->SetAnchoredPosition({0, 900});
    engine()->tweens.AnchorPos(*rect, {0, 0}, 0.45f)->SetEase(engine::Ease::OutBack);
}

void ButtonManager::LoadHome() {
    auto builder = CommonUI::sceneBuilders.find("Main");
    // With no builder registered under "Main" the current scene simply stays.
    if (builder != CommonUI::sceneBuilders.end())
        builder->second(*engine());
}

void ButtonManager::ClickPauseBtnInGameOnUI() {
    if (!PauseUI)
        return;
    PauseUI->SetActive(true);
    PlayPauseIn();
}

// Back from the background with nothing open: the pause dialog, at once, without its animation.
void ButtonManager::ShowPause() {
    if (!Shown(GameUI) || !PauseUI)
        return;
    PauseUI->SetActive(true);
    if (engine::Node* panel = PauseUI->child(0)) {
        engine()->tweens.Kill(panel);
        // Full scale and position 0 are where PlayPauseIn ends; they are set by hand because a
        // stopped tween leaves the panel wherever it was.
        panel->SetLocalScale({1, 1});
        if (auto* rect = panel->Get<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    // PlayPauseIn starts its fade by setting this group to 0, so opening without the animation has
    // to set it to full.
    if (auto* group = PauseUI->Get<engine::CanvasGroup>())
        group->alpha = 1;
}

void ButtonManager::ClickContinueBtnInPauseUI() {
    if (PauseUI)
        PauseUI->SetActive(false);
    OfferInterstitial("Pause2Continue");
}

// Home keeps the saved game for the next visit, except in the tutorial, which then starts over.
void ButtonManager::ClickHomeBtnInPauseUI() {
    GlobalValue::IsPlayingGame = false;
    // Decided before LoadHome, while the running game's controller can still say whether this is
    // the tutorial.
    if (NormalGameController* game = NormalGameController::instance(); game && game->IsTutorial)
        DeleteCurrentSave();
    LoadHome();
    // Offered from the fresh menu: the clock's keeper outlives the scene load.
    if (OstraLib::InterTiming::Instance)
        OstraLib::InterTiming::Instance->InterDelayShowTiming("Pause2Home");
}

void ButtonManager::RestartGameInPauseUI() {
    StartNewGame();
    if (PauseUI)
        PauseUI->SetActive(false);
    OfferInterstitial("PauseRetry");
}

void ButtonManager::ClickAddCointnInGameOnUI() {
    if (!addedCoinUi)
        return;
    OpenDialog(addedCoinUi);
    // The panel's children are picked by position: 0 and 3 belong to the offer, 1 and 4 to the
    // state after the reward, and VideoCallBackForCoins_AddCoin flips the two pairs. Reordering
    // the children in the scene means changing the indices in both methods.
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
    int times = Count(engine()->store(), "AddCoinsIng");
    OstraLib::TrackEvent::Track("AddCoinsIng", "Times", std::to_string(times));
    if (addedCoinUi) {
        engine::Node& panel = *addedCoinUi->child(0);
        panel.child(0)->SetActive(false);
        panel.child(3)->SetActive(false);
        panel.child(1)->SetActive(true);
        panel.child(4)->SetActive(true);
    }
    // The balance grows before the text is refreshed, so the refresh can pick up the new amount.
    CoinBalance::Add(engine()->store(), kVideoCoins);
    if (CoinManager::Instance)
        CoinManager::Instance->UpdateGoldCoinUiText();
}

void ButtonManager::ClickCancelBtnInAddCoinUI() {
    CloseDialog(addedCoinUi);
}

void ButtonManager::ClickCloseBtnAfterAddedCoin() {
    CloseDialog(addedCoinUi);
}

// "Later" counts again from 0 at the next launch; "rate" ends the prompts for good.
void ButtonManager::ClickCancelBtnAtCommentUI() {
    if (CommentUI)
        CommentUI->SetActive(false);
    // Only the stored count is reset. GlobalValue::CommentTimes keeps its value, so within this
    // session the next prompt falls five finished games later.
    engine()->store().SetInt("RateCount", 0);
}

void ButtonManager::ClickRateBtnAtCommentUI() {
    if (CommentUI)
        CommentUI->SetActive(false);
    if (RateStar)
        RateStar();
    engine()->store().SetInt("RateCount", -1);
    // The running count needs the -1 as well: JudgeToShowCommentUI tests this one, and would
    // otherwise count on and store over the mark.
    GlobalValue::CommentTimes = -1;
}

// Every fifth finished game asks for a rating instead of offering an interstitial.
void ButtonManager::JudgeToShowCommentUI() {
    // Returning here also keeps -1 from being counted up to 0, which would start the prompts
    // again.
    if (GlobalValue::CommentTimes == -1) {
        OfferInterstitial("GameOverEnd");
        return;
    }
    ++GlobalValue::CommentTimes;
    // A count of 4 has just become 5, and 5 % 5 is 0, so the prompt opens; 6 to 9 offer an
    // interstitial. Without the dialog node the fifth game offers one too.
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
    if (CoinManager::Instance)
        CoinManager::Instance->HiddenCoinStore();
}

void ButtonManager::ShowVideo(std::function<void()> reward, const std::string& position) {
    OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    if (!video)
        return;
    // Show passes on nothing but the placement name, so both callbacks have to be on the video
    // controller before the request goes out.
    video->SetRewardCallback(std::move(reward));
    video->SetFailCallback([this] { FailedCallBack(); });
    AdsTimeCounter::Show(position);
}

void ButtonManager::FailedCallBack() {
    if (PopTipUI::instance) {
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? "暂无资源" : "Not Ready");
        PopTipUI::instance->LoadingInactive();
    }
    if (OstraLib::VideoAD::instance)
        OstraLib::VideoAD::instance->LoadingInactive();
    engine::Log("video call back failed");
}

// Widens the background and its first child from nothing in 0.65 s, holds for 0.4 s, fades the
// child in 0.5 s and narrows the background again in 0.75 s: 2.3 s in all, or 1.8 s when the child
// has no group to fade.
void ButtonManager::ShowTransitionBG() {
    if (!TransitionBG)
        return;
    engine::Engine& eng = *engine();
    engine::Node* bg = TransitionBG;
    bg->SetLocalScale({1, 1});
    bg->SetActive(true);
    engine::Node* wipe = bg->child(0);
    auto* group = wipe ? wipe->Get<engine::CanvasGroup>() : nullptr;
    // The previous run ended with this group faded to 0, so it is made opaque again before the
    // wipe opens.
    if (group)
        group->alpha = 1;
    if (wipe) {
        wipe->SetLocalScale({0, 1});
        eng.tweens.Scale(*wipe, {1, 1}, 0.65f);
    }
    bg->SetLocalScale({0, 1});
    // The capture of eng refers to the engine itself rather than to a local of this call, so it
    // still holds when the tween completes; the two pointers are copied.
    eng.tweens.Scale(*bg, {1, 1}, 0.65f)->OnComplete([&eng, bg, group] {
        auto sequence = eng.tweens.CreateSequence(bg);
        sequence->AppendInterval(0.4f);
        if (group)
            sequence->Append(eng.tweens.Fade(*group, 0, 0.5f));
        sequence->Append(eng.tweens.Scale(*bg, {0, 1}, 0.75f));
        // Comes last in the sequence, because switching the node off any earlier would cut the
        // closing tween short on screen.
        sequence->AppendCallback([bg] { bg->SetActive(false); });
    });
}
