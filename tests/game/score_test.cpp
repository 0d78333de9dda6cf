// Score and gift progress: the progress label, fill and gift button, the shake of an unlocked gift, new
// bests, restored scores and the score tracking codes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/score_manager.h"

namespace {

// Tests work on the live ScoreManager through `score`. Each Launch starts the program anew, so the
// pointer has to be fetched again after the next StartMode. StartGame keeps the needed order:
// launch first to have a store, then write the settings, then enter the mode that uses them.
class Score : public GameFixture {
  protected:
    // A game of `mode` on a player who has finished the tutorial and holds `giftPoints` towards a gift.
    void StartGame(GameMode mode, int giftPoints = 0) {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("UnlockGiftScore", giftPoints);
        StartMode(mode);
        Step(30);
        score = ScoreManager::instance();
    }
    std::string Label() const { return score->CurrPrecents->text; }
    float Fill() const { return score->GiftCountImage->fillAmount; }
    engine::Node& Gift() const { return *ButtonManager::instance()->GiftBtn; }
    bool GiftInteractable() const { return Gift().Get<engine::Button>()->interactable; }
    // Adding a half before the cut to int rounds to the nearest frame: 0.15 s is 9 frames even if
    // the float product comes out just under 9.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    ScoreManager* score = nullptr;
};

TEST_F(Score, GiftProgressShowsOnLabelFillAndButton) {
    struct Case {
        int points;
        const char* label;
        float fill;
        bool unlocked;
    };
    // A gift takes 2000 points. The label cuts off and does not round: 199 points are 9.95% and
    // read 9.9%, 1999 are 99.95% and read 99%, so 100% appears only with the gift unlocked. One
    // decimal is shown below 10% and none from there on. The fill keeps the exact share and stops
    // at 1 for 3500 points.
    const Case cases[] = {
        {0, "0.0%", 0, false},     {150, "7.5%", 0.075f, false}, {199, "9.9%", 0.0995f, false},
        {200, "10%", 0.1f, false}, {1120, "56%", 0.56f, false},  {1999, "99%", 0.9995f, false},
        {2000, "100%", 1, true},   {3500, "100%", 1, true},
    };
    for (const Case& c : cases) {
        StartGame(GameMode::Hexagon, c.points);
        EXPECT_EQ(Label(), c.label) << c.points;
        EXPECT_NEAR(Fill(), c.fill, 1e-4) << c.points;
        EXPECT_EQ(GiftInteractable(), c.unlocked) << c.points;
        EXPECT_EQ(score->needToShake, c.unlocked) << c.points;
    }
}

TEST_F(Score, MergePointsFeedTheGiftOnBothBoardsAndPersist) {
    StartGame(GameMode::Rectangle, 1900);
    score->CalculateCurrentScore(2, 49);  // 98 points: 1998 of 2000
    EXPECT_EQ(score->CurrentScore, 98);
    EXPECT_EQ(Label(), "99%");
    EXPECT_FALSE(GiftInteractable());
    // 1 x 2 points bring 1998 to exactly 2000, so reaching the limit is enough to unlock.
    score->CalculateCurrentScore(1, 2);
    EXPECT_EQ(Label(), "100%");
    EXPECT_TRUE(GiftInteractable());
    EXPECT_EQ(eng().store().GetInt("UnlockGiftScore"), 2000);

    // After a restart, a game on the other board offers the gift at once.
    Launch();
    StartMode(GameMode::Hexagon);
    // The earlier pointer belonged to the program before the restart.
    score = ScoreManager::instance();
    EXPECT_EQ(score->UnlockGiftScore, 2000);
    EXPECT_EQ(score->CurrentScore, 0);
    EXPECT_TRUE(GiftInteractable());
    EXPECT_TRUE(score->needToShake);
}

TEST_F(Score, UnlockedGiftSwingsEveryThreeSecondsUntilCollected) {
    StartGame(GameMode::Hexagon, 1990);
    // 1990 + 10 reaches 2000 during play, and the first shake starts from this call. The waits
    // below are counted from here.
    score->CalculateCurrentScore(1, 10);
    ASSERT_TRUE(score->needToShake);
    engine::Node& gift = Gift();
    // Eight swings of 0.15 s, alternating +30 and -30 degrees, then 0.15 s back to upright.
    const float kSwingEnds[] = {30, -30, 30, -30, 30, -30, 30, -30};
    for (float expected : kSwingEnds) {
        Wait(0.15f);
        EXPECT_NEAR(gift.localRotation(), expected, 1e-3);
    }
    Wait(0.15f);
    EXPECT_NEAR(gift.localRotation(), 0, 1e-3);
    // 1.35 s of the first shake have passed, so 1.65 s remain until the next one starts, and 0.15
    // s more bring it to the end of its first swing.
    Wait(3 - 1.35f + 0.15f);  // the next shake starts 3 s after the first
    EXPECT_NEAR(gift.localRotation(), 30, 1e-3);

    // Collecting the gift resets the progress: the current shake ends upright and none follows.
    score->UnlockGiftScore = 0;
    // Adding 0 points keeps the count at the zero just set, but makes the manager work out the
    // label, the button and the shake flag again.
    score->CalculateUnlockGiftScore(0);
    EXPECT_FALSE(score->needToShake);
    EXPECT_FALSE(GiftInteractable());
    EXPECT_EQ(Label(), "0.0%");
    // The second shake is 0.15 s old, so 1.2 s are what it still needs of its 1.35 s.
    Wait(1.2f);
    EXPECT_NEAR(gift.localRotation(), 0, 1e-3);
    Wait(3);
    EXPECT_NEAR(gift.localRotation(), 0, 1e-3);
    // An upright gift could also be one resting between two shakes, so the node is asked for
    // tweens as well.
    EXPECT_FALSE(eng().tweens.IsTweening(&gift));
}

TEST_F(Score, OnlyAScoreAboveTheBestIsANewBest) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    eng().store().SetInt("HexBest", 100);
    // The first launch gives a store to write to; the second starts the program with a best of 100
    // already in it, as for a returning player.
    Launch();
    StartMode(GameMode::Hexagon);
    score = ScoreManager::instance();
    // The menu's label is checked during the game because it has to follow a new best without a
    // visit to the menu.
    engine::UiText& menuBest = *ButtonManager::instance()->menu.HexBestScroe_GameStartText;
    ASSERT_EQ(score->BestScore, 100);

    // Equalling the best is not beating it: no record sign, and nothing changes.
    score->UpdateScore(100);
    EXPECT_FALSE(score->NeedToShowNeedRecordSign);
    EXPECT_EQ(score->BestScore, 100);
    EXPECT_EQ(menuBest.text, "Best : 100");

    score->UpdateScore(101);
    EXPECT_TRUE(score->NeedToShowNeedRecordSign);
    EXPECT_EQ(score->BestScore, 101);
    // Showing stores nothing: the game stores its best when a move is decided.
    EXPECT_EQ(eng().store().GetInt("HexBest"), 100);
    EXPECT_EQ(menuBest.text, "Best : 101");
    EXPECT_EQ(score->BestText->text, "Best : 101");
}

TEST_F(Score, RestoredGameKeepsItsScoreAFreshOneStartsFromZero) {
    StartGame(GameMode::Hexagon, 300);
    NormalGridCreater& grids = *NormalGridCreater::instance();
    // Three fours in one line merge for 3 x 4 = 12 points. Only the lowest cell is handed over as
    // just placed, as if it had been dropped under the other two.
    for (int y : {6, 5, 4})
        PutNumber(grids.HexCellAt(0, y)->GridID, 4);
    std::vector<HexagonGridType*> placed = {grids.HexCellAt(0, 4)};
    NormalGameController::instance()->Playback().AutoUpdateGridStatus(&placed);
    Wait(2);
    ASSERT_EQ(score->CurrentScore, 12);

    Launch();
    StartMode(GameMode::Hexagon);
    score = ScoreManager::instance();
    EXPECT_EQ(score->CurrentScore, 12);
    EXPECT_EQ(score->ScoreText->text, "12");

    // Only the saved board goes. The best and the gift points are kept apart from it and survive:
    // 300 + 12 = 312 points, or 15.6%, which the label cuts to 15%.
    SaveManager::Delete(eng().data(), LoadManager::HexGameDataPath[0]);
    Launch();
    StartMode(GameMode::Hexagon);
    score = ScoreManager::instance();
    EXPECT_EQ(score->CurrentScore, 0);
    EXPECT_EQ(score->ScoreText->text, "0");
    EXPECT_EQ(score->BestScore, 12);
    EXPECT_EQ(score->UnlockGiftScore, 312);
    EXPECT_EQ(Label(), "15%");
}

TEST_F(Score, TrackedScoresCarryTheModeAndEightDigits) {
    struct Case {
        bool hexagon;
        int score;
        const char* content;
    };
    // The first two digits are the board, 01 for hexagon and 02 for square, and the other eight
    // are the score padded with zeros. A score of 100000000 would need nine digits, so it is held
    // at 99999999 and the code stays ten characters long.
    const Case cases[] = {
        {true, 1234, "0100001234"},
        {false, 0, "0200000000"},
        {true, 99999999, "0199999999"},
        {false, 100000000, "0299999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreManager::TrackedScore(c.hexagon, c.score), c.content) << c.score;
}

TEST_F(Score, GameOverAndContinueReportTheScoreOfTheirBoard) {
    struct Case {
        GameMode mode;
        const char* scoreParam;
        const char* reliveParam;
        const char* content;
    };
    const Case cases[] = {
        {GameMode::Hexagon, "HexaScore", "HexaReliveScore", "0100001234"},
        {GameMode::Rectangle, "SquareScore", "SquareReliveScore", "0200001234"},
    };
    for (const Case& c : cases) {
        StartGame(c.mode);
        score->CurrentScore = 1234;
        // Starting a game may report events of its own; dropping them leaves just the two asked
        // for below, in the order of the calls.
        events.clear();
        score->UploadReliveScore();
        score->UploadCurrentScore();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].eventId, "ReliveScore");
        // The whole map is compared, so an extra parameter would fail as well as a wrong one.
        EXPECT_EQ(events[0].values, (std::map<std::string, std::string>{{c.reliveParam, c.content}}));
        EXPECT_EQ(events[1].eventId, "GameOverScore");
        EXPECT_EQ(events[1].values, (std::map<std::string, std::string>{{c.scoreParam, c.content}}));
    }
}

}  // namespace
