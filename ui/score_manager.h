// The score of the running game, the best score of each board and the gift progress that points feed.
#pragma once

#include <string>

#include "board/common_constants.h"
#include "board/game_mode.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"
#include "engine/store/settings_store.h"

class ScoreManager : public engine::Behaviour {
  public:
    static inline ScoreManager* mInstance = nullptr;
    static ScoreManager* instance() { return mInstance; }
    // "Best : N", or "最佳 : N" in Chinese: the best label of the menu and of the game screen.
    static std::string BestLabel(int best);

    static inline const char* const CURRENT_RECT_POINTS[1] = {CommonConstants::CURRENT_RECT_POINTS};
    static inline const char* const CURRENT_HEX_POINTS[1] = {CommonConstants::CURRENT_HEX_POINTS};
    static inline const char* const BEST_RECT_POINTS[1] = {CommonConstants::BEST_RECT_POINTS};
    static inline const char* const BEST_HEX_POINTS[1] = {CommonConstants::BEST_HEX_POINTS};
    static constexpr const char* UNLOCK_GIFT_SCORE = "UnlockGiftScore";
    // Points that unlock a gift; the label shows them as 0 to 100 %.
    static constexpr int kGiftPoints = 2000;
    // The analytics field holds eight digits of score.
    static constexpr int kTrackedScoreCap = 99999999;

    int CurrentScore = 0;
    int BestScore = 0;
    // Points collected towards the next gift, on both boards; only collecting the gift resets it.
    int UnlockGiftScore = 0;
    // Points a move made that the gift progress stores but does not show yet.
    int comingGiftPoints = 0;
    bool IsPlaying = false;
    // The gift is unlocked and the gift button's shake loop runs.
    bool needToShake = false;
    engine::UiText* ScoreText = nullptr;
    engine::UiText* BestText = nullptr;
    engine::UiText* CurrPrecents = nullptr;
    engine::Image* GiftCountImage = nullptr;
    // Set when a game beat the best score; the game-over screen shows the new-record sign.
    bool NeedToShowNeedRecordSign = false;

    void Awake() override;
    void OnDestroy() override;

    // A new game starts from 0; a restored one from the score saved with it. The gift progress carries on.
    void InitializeScore();
    // The score and the best are the game's, stored when a move is decided; these only show them, as the
    // move plays.
    // A merge's points reach the shown score and the gift progress.
    void CalculateCurrentScore(int continuousTimes, int tempscore);
    // Shows the score; a score past the shown best shows as the new best, with the new-record sign.
    void UpdateScore(int currentScore);
    // Adds to the gift progress and shows it on the gift button, its fill and its label.
    void CalculateUnlockGiftScore(int score);
    // A move's points join the stored gift progress at once, before the merges show them.
    void KeepComingGiftPoints(int points);
    // Analytics of the final score at game over and of the score at a continue.
    void UploadCurrentScore() const;
    void UploadReliveScore() const;
    // The end of a game (score_reports.cpp): a new or equal best goes to the board's online leaderboard,
    // and every finished game to its local one. Answers the game's place on the local board (0: not among
    // the ten).
    static int ReportFinishedGame(engine::SettingsStore& store, GameMode mode, int finalScore, int bestScore);
    // The stored best of each board to its online leaderboard: "RectBest" to the first, "HexBest" to the
    // second.
    static void UploadBestScoreToLB(const engine::SettingsStore& store);

    // "7.5%" below 10 %, "56%" up to 100 %, then "100%".
    static std::string GiftPercentLabel(int unlockGiftScore);
    // The mode sign and eight digits of the capped score: "0100001234".
    static std::string TrackedScore(bool hexagon, int score);

    // While the gift is unlocked, one shake every 3 s.
    engine::Routine ShakeUnlockedGift();
    // Eight swings of ±30°, then back to upright.
    engine::Routine Shake(engine::Node* giftTrs);

  private:
    void ShowScore();
    engine::Node* GiftButton() const;
};
