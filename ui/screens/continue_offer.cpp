// The continue offer.
#include "ui/screens/continue_offer.h"

#include "ads/ad_bridge.h"
#include "ads/video_ad.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "play/normal_game_controller.h"
#include "services/timer.h"
#include "ui/count_time_manager.h"
#include "ui/score_manager.h"
#include "ui/screens/game_over_screen.h"
#include "ui/screens/rewarded_video.h"

namespace {

// Gives a lost game one more chance for a watched video. RebornToPlay either opens the offer and
// its countdown or passes straight to GameOverScreen::GameOverForSure. A reward leads through
// RebornAfterTheAd to Reborn, which clears cells and unlocks the buttons; a failed video only
// resumes the countdown.
void CountDown(bool counting) {
    if (CountTimeManager::instance)
        CountTimeManager::instance->IsCountingTime = counting;
}

}  // namespace

void ContinueOffer::RebornToPlay() {
    host_.SetGameButtonsInteractable(false);
    bool hex = GlobalValue::Hexagon();
    bool& reborn = hex ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
    // Without a video the chance counts as used, which sends the game down the same path as a
    // second loss.
    if (!VideoReady())
        reborn = true;
    if (reborn) {
        gameOver_.GameOverForSure();
        return;
    }
    // Flag and stored keys are set before the dialog opens, so the one chance is spent by being
    // offered, not by being accepted.
    reborn = true;
    engine::SettingsStore& store = Eng().store();
    store.SetInt(hex ? CommonConstants::HEX_CURRENT_REBORN : CommonConstants::RECT_CURRENT_REBORN, 1);
    // Stays 1 only while the offer is undecided: Reborn and GameOverForSure both put it back to 0.
    store.SetInt(CommonConstants::RebornOfferOpenKey(hex), 1);
    Grow();
    if (CountTimeManager::instance)
        CountTimeManager::instance->ShowCountdown();
}

void ContinueOffer::ClickContinueBtnInRebornUI() {
    // The countdown must stand still during the video, or it could decline the offer meanwhile.
    CountDown(false);
    ShowVideo([this] { WatchVideoCallBack_Relive(); }, "Relive", [this] { FailedCallBack_Relive(); });
}

void ContinueOffer::ClickCancelBtnInRebornUI() {
    CountDown(false);
    SetShown(false);
    gameOver_.GameOverForSure();
}

// The reward comes while the video is still up: the clearing waits until the ad has closed (at most the
// video overlay's 10 s), so the player sees the cells go; 0.2 s later it plays.
void ContinueOffer::WatchVideoCallBack_Relive() {
    Eng().routines.Start(RebornAfterTheAd(), root);
}

engine::Routine ContinueOffer::RebornAfterTheAd() {
    engine::Engine& eng = Eng();
    float until = eng.clock.unscaledTime() + OstraLib::VideoAD::kOverlaySeconds;
    co_await engine::WaitUntil{[&eng, until] {
        return !OstraLib::AdBridge::instance().IsAding() || eng.clock.unscaledTime() >= until;
    }};
    OstraLib::Timer::createTimer(eng.scene(), "RebornTimer").startTiming(0.2f, [this] { Reborn(); });
}

void ContinueOffer::Reborn() {
    Eng().store().SetInt(CommonConstants::RebornOfferOpenKey(GlobalValue::Hexagon()), 0);
    SetShown(false);
    // Undoes the lock that RebornToPlay set.
    host_.SetGameButtonsInteractable(true);
    if (ScoreManager* score = ScoreManager::instance())
        score->UploadReliveScore();
    if (NormalGameController* game = NormalGameController::instance())
        game->ClearGridsForReborn();
}

void ContinueOffer::FailedCallBack_Relive() {
    CountDown(true);
    TellNoVideo();
}
