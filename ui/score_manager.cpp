/*
 * Turns points into the score labels, the best labels and the fill of the gift button.
 * InitializeScore loads the board's saved values; after that each merge goes through
 * CalculateCurrentScore, which feeds the gift progress first and the score second. Of the stored
 * values only the gift progress is written here; the scores are just read. Crossing the gift
 * threshold starts a routine that shakes the button until the progress falls below it again.
 * Labels, fill and button may each be null and are then skipped.
 */
#include "ui/score_manager.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "board/common_constants.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/scene/single_instance.h"
#include "rules/saturating.h"
#include "services/track_event.h"
#include "ui/button_manager.h"

namespace {

// A shake takes 8 x 0.15 s plus 0.15 s to return, 1.35 s in all, so it ends well before the next
// one starts 3 s after it.
constexpr float kSwingSeconds = 0.15f;
constexpr int kSwings = 8;
constexpr float kSwingDegrees = 30;
constexpr float kShakePeriod = 3;

void SetInteractable(engine::Node* button, bool interactable) {
    if (button)
        if (auto* b = button->Get<engine::Button>())
            b->interactable = interactable;
}

}  // namespace

void ScoreManager::Awake() {
    engine::ClaimInstance(mInstance, *this);
}

void ScoreManager::OnDestroy() {
    engine::ReleaseInstance(mInstance, *this);
}

engine::Node* ScoreManager::GiftButton() const {
    ButtonManager* buttons = ButtonManager::instance();
    return buttons ? buttons->GiftBtn : nullptr;
}

void ScoreManager::InitializeScore() {
    // Locked and upright first, as a shake may have left the button tilted; the gift calculation
    // below enables it again if the stored progress already unlocks it.
    if (engine::Node* gift = GiftButton()) {
        SetInteractable(gift, false);
        gift->SetLocalRotation(0);
    }
    engine::SettingsStore& store = engine()->store();
    // Must be read before the call below, which writes the same key back. Adding 0 points changes
    // no progress but refreshes the button, fill and label.
    UnlockGiftScore = store.GetInt(UNLOCK_GIFT_SCORE);
    CalculateUnlockGiftScore(0);
    IsPlaying = GlobalValue::ISPLAYING;
    bool hex = GlobalValue::Hexagon();
    CurrentScore = IsPlaying ? store.GetInt(hex ? CURRENT_HEX_POINTS[0] : CURRENT_RECT_POINTS[0]) : 0;
    BestScore = store.GetInt(hex ? BEST_HEX_POINTS[0] : BEST_RECT_POINTS[0]);
    NeedToShowNeedRecordSign = false;
    ShowScore();
}

void ScoreManager::CalculateCurrentScore(int continuousTimes, int tempscore) {
    int points = rules::MultiplySaturating(continuousTimes, tempscore);
    CalculateUnlockGiftScore(points);
    CurrentScore = rules::AddSaturating(CurrentScore, points);
    ShowScore();
}

void ScoreManager::UpdateScore(int currentScore) {
    // An equal score is no new record. The raised best lives in memory and on the labels only.
    if (BestScore < currentScore) {
        NeedToShowNeedRecordSign = true;
        BestScore = currentScore;
        ButtonManager* buttons = ButtonManager::instance();
        engine::UiText* menuBest = !buttons                 ? nullptr
                                   : GlobalValue::Hexagon() ? buttons->menu.HexBestScroe_GameStartText
                                                            : buttons->menu.RectBestScroe_GameStartText;
        if (menuBest)
            menuBest->text = BestLabel(BestScore);
    }
    if (ScoreText)
        ScoreText->text = std::to_string(currentScore);
    if (BestText)
        BestText->text = BestLabel(BestScore);
}

void ScoreManager::KeepComingGiftPoints(int points) {
    // Skips a needless store write. Zero points still go on when an earlier amount is left, which
    // they clear.
    if (points == 0 && comingGiftPoints == 0)
        return;
    // Replaces the earlier amount rather than adding to it.
    comingGiftPoints = points;
    engine()->store().SetInt(UNLOCK_GIFT_SCORE, rules::AddSaturating(UnlockGiftScore, comingGiftPoints));
}

void ScoreManager::CalculateUnlockGiftScore(int score) {
    UnlockGiftScore = rules::AddSaturating(UnlockGiftScore, score);
    // Points move from coming to shown, so the stored sum stays the same: 1900 shown and 60 coming
    // store 1960, and after a merge of 40 it is 1940 and 20, still 1960.
    comingGiftPoints = std::max(0, comingGiftPoints - score);
    float progress = static_cast<float>(UnlockGiftScore) / kGiftPoints;
    engine::Node* gift = GiftButton();
    if (progress >= 1) {
        // Further points past the threshold must not start a second shake loop.
        if (!needToShake) {
            needToShake = true;
            if (gift)
                engine()->routines.Start(ShakeUnlockedGift(), gift);
        }
        progress = 1;
        SetInteractable(gift, true);
    } else {
        needToShake = false;
        SetInteractable(gift, false);
    }
    engine()->store().SetInt(UNLOCK_GIFT_SCORE, rules::AddSaturating(UnlockGiftScore, comingGiftPoints));
    if (GiftCountImage)
        GiftCountImage->fillAmount = progress;
    if (CurrPrecents)
        CurrPrecents->text = GiftPercentLabel(UnlockGiftScore);
}

std::string ScoreManager::GiftPercentLabel(int unlockGiftScore) {
    float percent = static_cast<float>(unlockGiftScore) / (kGiftPoints / 100.0f);
    if (percent < 10)
        return fmt::format("{:.1f}%", percent);
    // The cast cuts the fraction: 1999 points are 99.95 and show "99%", so "100%" appears only
    // once the gift is unlocked.
    if (percent < 100)
        return fmt::format("{}%", static_cast<int>(percent));
    return "100%";
}

std::string ScoreManager::TrackedScore(bool hexagon, int score) {
    return fmt::format("{}{:08d}", hexagon ? CommonConstants::HexModeSign : CommonConstants::RectModeSign,
                       std::clamp(score, 0, kTrackedScoreCap));
}

void ScoreManager::UploadCurrentScore() const {
    bool hex = GlobalValue::Hexagon();
    OstraLib::TrackEvent::Track("GameOverScore", hex ? "HexaScore" : "SquareScore",
                                TrackedScore(hex, CurrentScore));
}

void ScoreManager::UploadReliveScore() const {
    bool hex = GlobalValue::Hexagon();
    OstraLib::TrackEvent::Track("ReliveScore", hex ? "HexaReliveScore" : "SquareReliveScore",
                                TrackedScore(hex, CurrentScore));
}

engine::Routine ScoreManager::ShakeUnlockedGift() {
    engine::Node* gift = GiftButton();
    while (needToShake && gift) {
        engine()->routines.Start(Shake(gift), gift);
        co_await engine::WaitSeconds{kShakePeriod};
    }
}

engine::Routine ScoreManager::Shake(engine::Node* giftTrs) {
    engine::Engine& eng = *engine();
    for (int swing = 0; swing < kSwings; ++swing) {
        // Even swings go to +30 and odd ones to -30, so the eighth ends at -30 and the last tween
        // is needed to bring the button upright.
        float to = swing % 2 == 0 ? kSwingDegrees : -kSwingDegrees;
        eng.tweens.LocalRotate(*giftTrs, to, kSwingSeconds)->SetEase(engine::Ease::Linear);
        co_await engine::WaitSeconds{kSwingSeconds};
    }
    eng.tweens.LocalRotate(*giftTrs, 0, kSwingSeconds)->SetEase(engine::Ease::Linear);
}

void ScoreManager::ShowScore() {
    if (ScoreText)
        ScoreText->text = std::to_string(CurrentScore);
    if (BestText)
        BestText->text = BestLabel(BestScore);
}

std::string ScoreManager::BestLabel(int best) {
    return (GlobalValue::isChinese ? "最佳 : " : "Best : ") + std::to_string(best);
}
