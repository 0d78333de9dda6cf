// The pause dialog.
#include "ui/screens/pause_dialog.h"

#include "ads/inter_timing.h"
#include "board/global_value.h"
#include "engine/scene/ui.h"
#include "play/normal_game_controller.h"

// Opens the pause dialog in two ways and leads out of it by three. The button's press animates the
// fade and the drop, while ShowPause sets their end state directly. Continue and restart hide the
// dialog and offer an interstitial; home leaves the scene and asks InterTiming instead.
void PauseDialog::ClickPauseBtnInGameOnUI() {
    if (!root)
        return;
    root->SetActive(true);
    engine::Engine& eng = Eng();
    if (auto* group = root->Get<engine::CanvasGroup>()) {
        group->alpha = 0;
        eng.tweens.Fade(*group, 1, 0.25f);
    }
    engine::Node* panel = Panel();
    auto* rect = panel ? panel->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    eng.tweens.Kill(panel);
    panel->SetLocalScale({1, 1});
    rect->SetAnchoredPosition({0, 900});
    eng.tweens.AnchorPos(*rect, {0, 0}, 0.45f)->SetEase(engine::Ease::OutBack);
}

void PauseDialog::ShowPause() {
    // Pausing makes sense only over the game screen, so a return to the menu or the game-over
    // screen opens nothing.
    if (!host_.GameScreenShown() || !root)
        return;
    root->SetActive(true);
    if (engine::Node* panel = Panel()) {
        // A drop or shrink still running would go on moving the panel after it is put in place.
        Eng().tweens.Kill(panel);
        panel->SetLocalScale({1, 1});
        if (auto* rect = panel->Get<engine::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    }
    if (auto* group = root->Get<engine::CanvasGroup>())
        group->alpha = 1;
}

void PauseDialog::ClickContinueBtnInPauseUI() {
    SetShown(false);
    OfferInterstitial("Pause2Continue");
}

// Home keeps the saved game for the next visit, except in the tutorial, which then starts over.
void PauseDialog::ClickHomeBtnInPauseUI() {
    GlobalValue::IsPlayingGame = false;
    // Checked before LoadHome, while the game controller can still tell whether this was the
    // tutorial.
    if (NormalGameController* game = NormalGameController::instance(); game && game->IsTutorial)
        DeleteCurrentSave();
    LoadHome(Eng());
    // Offered from the fresh menu: the clock's keeper outlives the scene load.
    if (OstraLib::InterTiming::Instance)
        OstraLib::InterTiming::Instance->InterDelayShowTiming("Pause2Home");
}

void PauseDialog::RestartGameInPauseUI() {
    // The new game is set up while the dialog still covers the board.
    host_.StartNewGame();
    SetShown(false);
    OfferInterstitial("PauseRetry");
}
