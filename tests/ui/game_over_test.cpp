// The end of a game: the continue offer once a game and only with a video ready, its countdown, the
// continue that clears the five lowest cells of every line, the finish, the game-over screen, retry and its
// video, and a kill during the offer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ad_bridge.h"
#include "ads/ad_type.h"
#include "ads/native_activity.h"
#include "ads/video_ad.h"
#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/coin_balance.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "engine/input/keys.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/count_time_manager.h"
#include "ui/rotate_manager.h"
#include "ui/score_manager.h"

namespace {

// Says a video is ready on ironSource (the one network with video weight before a remote record) or not.
class VideoPhone : public OstraLib::NativeActivity {
  public:
    // Tests set this before StartGame when the whole run should be without a video, as both
    // launches then see the same answer.
    bool videoReady = true;

  protected:
    // The network number is read only from a first argument that holds an int32_t. A call without
    // arguments, or with another type first, leaves the pointer null, and isVideoReady then
    // answers false instead of reading through it.
    OstraLib::NativeResult Invoke(std::string_view method, std::vector<OstraLib::NativeArg> args) override {
        const int32_t* network = args.empty() ? nullptr : std::get_if<int32_t>(&args[0]);
        if (method == "isVideoReady")
            return videoReady && network && *network == OstraLib::AD_IRONSRC;
        // rfind with position 0 tests for a prefix. This has to stay below isVideoReady, which
        // starts with "is" too and would otherwise be answered false.
        if (method.rfind("is", 0) == 0)
            return false;
        return {};
    }
};

class GameOver : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        OstraLib::NativeActivity::SetInstance(&phone);
    }
    void TearDown() override {
        GameFixture::TearDown();
        OstraLib::NativeActivity::SetInstance(nullptr);
    }
    void StartGame(GameMode mode = GameMode::Hexagon) {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        Launch();
        buttons = ButtonManager::instance();
        StartMode(mode);
        Step(30);
    }
    // Every cell taken, no two neighbours alike.
    void FillBoard() {
        NormalGridCreater& grids = *NormalGridCreater::instance();
        if (GlobalValue::Hexagon())
            for (auto& cell : grids.HexagonGridList)
                PutNumber(cell.GridID, (cell.CustomKey.x + 3 * cell.CustomKey.y + 24) % 8 + 1);
        else
            for (auto& cell : grids.GridList)
                PutNumber(
                    cell.GridID,
                    (GridType::GetRowNum(cell.GridID) + 2 * GridType::GetColumnNum(cell.GridID)) % 8 + 1);
    }
    // A full board, then the next piece finds no room.
    void FillBoardAndEnd() {
        FillBoard();
        NormalBlockCreater::instance()->ReFreshBlock(false);
        // The end is seen 0.5 s later.
        for (int i = 0; i < 60 && !NormalGameController::instance()->GameEnded(); ++i)
            Step(1);
    }
    bool Shown(const char* name) {
        engine::Node* node = eng().scene().Find(name);
        return node && node->activeInHierarchy();
    }
    std::string SecondsText() {
        return buttons->continueOffer.root->FindDescendant("Seconds")->Get<engine::UiText>()->text;
    }
    bool HexSaved() { return eng().data().Exists(LoadManager::HexGameDataPath[0]); }
    void Reward() {
        OstraLib::VideoAD::instance->RewardedVideoCallback();
        Step(20);  // the continue waits 0.2 s
    }

    VideoPhone phone;
    // Where retry stands in its row, from the middle.
    float RetryX() {
        engine::Node* retry = eng().scene().Find("RestartBtnInGameOver");
        return retry ? retry->Get<engine::RectTransform>()->anchoredPosition().x : -1;
    }
    ButtonManager* buttons = nullptr;
};

TEST_F(GameOver, TheFirstEndOffersTheContinueAndStoresThatItWasOffered) {
    StartGame();
    ASSERT_EQ(eng().store().GetInt("HEXCURRENTREBORN"), 0);
    FillBoardAndEnd();
    EXPECT_TRUE(Shown("RebornUI"));
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_EQ(eng().store().GetInt("HEXCURRENTREBORN"), 1);
    EXPECT_FALSE(GameInputFree());
    EXPECT_TRUE(HexSaved()) << "the game is not finished yet";
    EXPECT_FALSE(engine::AcceptsPresses(*buttons->RefreshBtn)) << "no tool during the offer";
}

// The spinner behind the slot turns 5 degrees a second, clockwise, and stands still once no move is left.
TEST_F(GameOver, TheSlotsSpinnerTurnsUntilTheGameEnds) {
    StartGame();
    ASSERT_NE(RotateManager::instance, nullptr);
    engine::Node* spinner = RotateManager::instance->spinner;
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->position().y, BlockCreater::BlockCentralPoints.y) << "at the slot";
    float before = spinner->localRotation();
    std::set<float> drawn;
    for (int frame = 0; frame < 60; ++frame) {
        Step(1);
        drawn.insert(spinner->localRotation());
    }
    EXPECT_NEAR(spinner->localRotation() - before, -5, 0.01f);
    EXPECT_LE(drawn.size(), 6u) << "whole degrees: the turned picture changes five times a second";
    FillBoardAndEnd();
    ASSERT_TRUE(NormalGameController::instance()->GameEnded());
    float stopped = spinner->localRotation();
    Step(60);
    EXPECT_EQ(spinner->localRotation(), stopped);
}

TEST_F(GameOver, WithoutAReadyVideoTheGameFinishesAtOnce) {
    phone.videoReady = false;
    StartGame();
    FillBoardAndEnd();
    EXPECT_FALSE(Shown("RebornUI"));
    EXPECT_EQ(eng().store().GetInt("HEXCURRENTREBORN"), 0);
    EXPECT_FALSE(HexSaved());
    Step(80);
    EXPECT_TRUE(Shown("GameOverUI"));
    EXPECT_FALSE(Shown("VideoForCoinBtnInGameOver")) << "no video to offer for coins either";
    EXPECT_TRUE(Shown("RestartBtnInGameOver"));
    EXPECT_EQ(RetryX(), 0) << "alone in its row, retry takes the middle";
}

TEST_F(GameOver, TheCountdownReadsFourInItsFirstSecondAndFinishesTheGameAtZero) {
    StartGame();
    FillBoardAndEnd();
    ASSERT_TRUE(Shown("RebornUI"));
    // The offer lasts five seconds, 300 frames, and the text shows the whole seconds left. After 1
    // frame 4.98 s remain and after 56 frames about 4.07 s, both read as 4; after 66 frames 3.9 s
    // read as 3.
    Step(1);
    EXPECT_EQ(SecondsText(), "4");
    Step(55);
    EXPECT_EQ(SecondsText(), "4");
    Step(10);
    EXPECT_EQ(SecondsText(), "3");
    // 66 frames have passed, so this runs 233 more, up to frame 299.
    Step(5 * 60 - 66 - 1);
    EXPECT_TRUE(Shown("RebornUI")) << "a frame before the end";
    EXPECT_TRUE(HexSaved());
    // Frame 301: one frame beyond the five seconds, so rounding in the summed frame times does not
    // decide the result.
    Step(2);
    EXPECT_FALSE(Shown("RebornUI"));
    EXPECT_FALSE(HexSaved()) << "finished for sure";
    Step(80);
    EXPECT_TRUE(Shown("GameOverUI"));
    EXPECT_FALSE(Shown("GameUI"));
}

// Frame times in 1/6000 s, repeated: even rates and uneven frames whose sums reach whole seconds.
struct FramePattern {
    const char* name;
    std::vector<int> ticks;
};

class CountdownFrames : public GameOver, public ::testing::WithParamInterface<FramePattern> {};

// At every frame the text is the whole seconds left and the offer closes on the frame that completes the
// fifth second, whatever the frames took.
TEST_P(CountdownFrames, TheCountdownReachesEachWholeSecondOnItsFrame) {
    constexpr int kTicksPerSecond = 6000;
    StartGame();
    FillBoardAndEnd();
    ASSERT_TRUE(Shown("RebornUI"));
    CountTimeManager::instance->ShowCountdown();
    const std::vector<int>& ticks = GetParam().ticks;
    int elapsed = 0;
    for (size_t frame = 0; elapsed < 5 * kTicksPerSecond; ++frame) {
        int dt = ticks[frame % ticks.size()];
        elapsed += dt;
        eng().Frame(static_cast<float>(dt) / kTicksPerSecond);
        int left = 5 * kTicksPerSecond - elapsed;
        if (left > 0) {
            ASSERT_TRUE(Shown("RebornUI")) << "frame " << frame + 1;
            ASSERT_EQ(SecondsText(), std::to_string(left / kTicksPerSecond)) << "frame " << frame + 1;
        }
    }
    EXPECT_FALSE(Shown("RebornUI")) << "closed on the frame that completes the fifth second";
}

INSTANTIATE_TEST_SUITE_P(Rates, CountdownFrames,
                         ::testing::Values(FramePattern{"30fps", {200}}, FramePattern{"50fps", {120}},
                                           FramePattern{"60fps", {100}}, FramePattern{"120fps", {50}},
                                           FramePattern{"tenths", {60, 120, 180, 240}},
                                           FramePattern{"mixedRates", {100, 200, 300}},
                                           FramePattern{"longFrames", {1800, 4200}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameOver, AFailedContinueVideoResumesTheCountdownWhereItStopped) {
    StartGame();
    FillBoardAndEnd();
    Step(60);
    float left = CountTimeManager::instance->restTime;
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    Step(120);
    EXPECT_FLOAT_EQ(CountTimeManager::instance->restTime, left) << "held while the video is asked for";
    OstraLib::VideoAD::instance->RewardVideoFail();
    Step(30);
    EXPECT_NEAR(CountTimeManager::instance->restTime, left - 0.5f, 0.02f);
    EXPECT_TRUE(Shown("RebornUI"));
}

// The reward comes while the video is still up: the clearing waits for the ad to close, so the player sees
// it, and plays 0.2 s after.
TEST_F(GameOver, TheContinuesClearingPlaysOnceTheAdHasClosed) {
    StartGame();
    FillBoardAndEnd();
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    OstraLib::AdBridge::instance().LockAding();  // the video is up
    Reward();
    Step(120);
    EXPECT_EQ(TakenHexCells(), 63) << "nothing cleared under the ad";
    EXPECT_TRUE(Shown("RebornUI"));
    OstraLib::AdBridge::instance().UnlockAding();  // the ad closed: the lock goes half a second later
    Step(36);
    EXPECT_EQ(TakenHexCells(), 63) << "0.2 s after it";
    Step(12);
    EXPECT_EQ(TakenHexCells(), 63 - 35);
    EXPECT_FALSE(Shown("RebornUI"));
}

TEST_F(GameOver, TheContinueKeepsEveryLinesFourHighestCellsAndTheSecondEndFinishes) {
    StartGame();
    FillBoardAndEnd();
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    Reward();
    EXPECT_FALSE(Shown("RebornUI"));
    EXPECT_TRUE(GameInputFree());
    for (const auto& cell : NormalGridCreater::instance()->HexagonGridList) {
        int bottom = BoardUpkeep::YBottomIndexsArray[static_cast<size_t>(cell.CustomKey.x + 3)];
        bool lowFive = cell.CustomKey.y < bottom + 5;
        EXPECT_EQ(cell.GridStatus, lowFive ? 0 : 1) << cell.CustomKey.x << "," << cell.CustomKey.y;
        if (!lowFive) {
            EXPECT_EQ(cell.Number, (cell.CustomKey.x + 3 * cell.CustomKey.y + 24) % 8 + 1)
                << "untouched above";
        }
    }
    EXPECT_EQ(TakenHexCells(), 63 - 35);
    // The game itself was cleared, not only the board showing it: its new piece fits.
    const rules::State& game = NormalGameController::instance()->Game();
    for (const auto& cell : NormalGridCreater::instance()->HexagonGridList)
        EXPECT_EQ(game.number[static_cast<size_t>(cell.GridID)], cell.GridStatus ? cell.Number : -1);
    EXPECT_FALSE(game.gameOver);
    EXPECT_NE(game.piece.shape, 0);
    EXPECT_TRUE(HexSaved());
    EXPECT_TRUE(engine::AcceptsPresses(*buttons->RefreshBtn)) << "play goes on";

    FillBoardAndEnd();
    EXPECT_FALSE(Shown("RebornUI")) << "one offer a game";
    EXPECT_FALSE(HexSaved());
    Step(80);
    EXPECT_TRUE(Shown("GameOverUI"));
}

// Only a game that is over can continue: a continue asked for in play clears nothing.
TEST_F(GameOver, AContinueInTheMiddleOfAGameClearsNothing) {
    StartGame();
    NormalGameController& controller = *NormalGameController::instance();
    NormalGridCreater& grids = *NormalGridCreater::instance();
    for (int y = -2; y <= 6; ++y)  // the middle line full, no two neighbours alike
        PutNumber(grids.HexCellAt(0, y)->GridID, (y + 2) % 2 + 1);
    rules::State before = controller.Game();
    controller.ClearGridsForReborn();
    Step(40);
    EXPECT_EQ(controller.Game(), before);
    EXPECT_EQ(TakenHexCells(), 9);
}

TEST_F(GameOver, AContinueSurvivesAKill) {
    StartGame();
    FillBoardAndEnd();
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    Reward();
    Step(30);
    Launch();  // the app is killed and started again
    StartMode(GameMode::Hexagon);
    Step(30);
    EXPECT_EQ(TakenHexCells(), 63 - 35);
    EXPECT_FALSE(Shown("RebornUI"));
    EXPECT_EQ(eng().store().GetInt("HEXCURRENTREBORN"), 1) << "the continue of this game is spent";
}

TEST_F(GameOver, AKillDuringTheOfferLosesNothing) {
    StartGame();
    FillBoardAndEnd();
    ASSERT_TRUE(Shown("RebornUI"));
    Launch();
    buttons = ButtonManager::instance();
    StartMode(GameMode::Hexagon);
    Step(40);
    EXPECT_EQ(TakenHexCells(), 63) << "the board came back whole";
    EXPECT_TRUE(Shown("RebornUI")) << "and so did the offer";
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    Reward();
    EXPECT_EQ(TakenHexCells(), 63 - 35);
}

TEST_F(GameOver, AfterTheEndNoToolTakesCoinsOrChangesTheBoard) {
    StartGame();
    CoinBalance::Add(eng().store(), 500);
    FillBoardAndEnd();
    int coins = CoinBalance::Get();
    NormalGameController& game = *NormalGameController::instance();
    game.Tools().ClickRefreshBtn();
    game.Tools().ClickRetryBtn();
    game.Tools().ClickChuiziBtn();
    game.Tools().UseHammerTool(NormalGridCreater::instance()->HexCellAt(0, 4)->Position);
    Step(60);
    EXPECT_EQ(CoinBalance::Get(), coins);
    EXPECT_EQ(TakenHexCells(), 63);
    EXPECT_FALSE(game.Tools().UsingChuiZiTool);
}

TEST_F(GameOver, RetryFromTheGameOverScreenStartsEmpty) {
    StartGame(GameMode::Rectangle);
    FillBoardAndEnd();
    buttons->continueOffer.ClickCancelBtnInRebornUI();
    Step(90);
    ASSERT_TRUE(Shown("GameOverUI"));
    ASSERT_TRUE(engine::AcceptsPresses(*eng().scene().Find("RestartBtnInGameOver")));
    buttons->gameOver.RestartGameInGameOverUI();
    Step(30);
    EXPECT_FALSE(Shown("GameOverUI"));
    EXPECT_TRUE(Shown("GameUI"));
    EXPECT_EQ(TakenCells(NormalGridCreater::instance()->GridList), 0);
    EXPECT_TRUE(GameInputFree());
    EXPECT_EQ(eng().store().GetInt("RECTCURRENTREBORN"), 0) << "a new game has its own offer";
}

TEST_F(GameOver, TheGameOverVideoPaysOnceAndCountsEveryPress) {
    StartGame();
    FillBoardAndEnd();
    buttons->continueOffer.ClickCancelBtnInRebornUI();
    Step(90);
    ASSERT_TRUE(Shown("VideoForCoinBtnInGameOver"));
    EXPECT_EQ(RetryX(), -GameOverScreen::kGameOverColumn);
    int coins = CoinBalance::Get();
    buttons->gameOver.ClickWatchVideoBtnForCoins_GameOver();
    OstraLib::VideoAD::instance->RewardVideoFail();
    EXPECT_EQ(eng().store().GetInt("AddCoinsOver"), 1);
    EXPECT_EQ(CoinBalance::Get(), coins);
    buttons->gameOver.ClickWatchVideoBtnForCoins_GameOver();
    OstraLib::VideoAD::instance->RewardedVideoCallback();
    Step(60);
    EXPECT_EQ(eng().store().GetInt("AddCoinsOver"), 2);
    EXPECT_EQ(CoinBalance::Get(), coins + 25);
    EXPECT_FALSE(Shown("VideoForCoinBtnInGameOver"));
    EXPECT_EQ(RetryX(), 0) << "the paid button leaves no empty slot beside retry";
}

// Home from the game-over screen (its button or the back key) goes to the menu with the board's new
// best, and the next game on that board starts empty.
TEST_F(GameOver, HomeFromTheGameOverScreenGoesToTheMenuAndTheNextGameStartsEmpty) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "Home button");
        StartGame();
        FillBoardAndEnd();
        buttons->continueOffer.ClickCancelBtnInRebornUI();
        Step(90);
        ASSERT_TRUE(Shown("GameOverUI"));
        if (byKey) {
            eng().input.KeyDown(engine::Key::Escape);
        } else {
            engine::Node* home = eng().scene().Find("HomeBtnInGameOver");
            ASSERT_TRUE(home && engine::AcceptsPresses(*home));
            home->Get<engine::Button>()->Click();
        }
        Step(30);
        buttons = ButtonManager::instance();
        EXPECT_TRUE(Shown("GameStartUI"));
        EXPECT_FALSE(Shown("GameOverUI"));
        EXPECT_FALSE(HexSaved());
        StartMode(GameMode::Hexagon);
        Step(30);
        EXPECT_EQ(TakenHexCells(), 0);
        EXPECT_FALSE(Shown("RebornUI"));
    }
}

}  // namespace

// The cards slide in from both sides and the buttons rise; each finished slide shows the new-record mark,
// which comes with a beaten best only and grows from 3 to 1 by the score's last digit.
TEST_F(GameOver, TheGameOverScreenSlidesInAndMarksANewRecordOnly) {
    for (bool beaten : {false, true}) {
        SCOPED_TRACE(beaten ? "best beaten" : "best kept");
        phone.videoReady = false;
        StartGame();
        ScoreManager& score = *ScoreManager::instance();
        score.BestScore = 500;
        score.CurrentScore = beaten ? 620 : 480;
        score.UpdateScore(score.CurrentScore);
        FillBoardAndEnd();
        Step(76);  // the step to the screen
        ASSERT_TRUE(Shown("GameOverUI"));
        engine::Node& cards = *buttons->gameOver.root->FindDescendant("Cards");
        engine::Node& row = *buttons->gameOver.root->FindDescendant("Buttons");
        auto at = [](engine::Node& node) { return node.Get<engine::RectTransform>()->anchoredPosition(); };
        EXPECT_LT(at(*cards.child(0)).x, -600);
        EXPECT_GT(at(*cards.child(1)).x, 600);
        EXPECT_LT(at(*row.child(0)).y, -300);
        EXPECT_FALSE(Shown("NewRecord")) << "not before a slide ends";
        Step(60);
        EXPECT_FLOAT_EQ(at(*cards.child(0)).x, 0);
        EXPECT_FLOAT_EQ(at(*row.child(0)).y, 0);
        EXPECT_EQ(Shown("NewRecord"), beaten);
        if (beaten) {
            EXPECT_GT(buttons->gameOver.newrecordObj->localScale().x, 2) << "it grows from 3";
            Step(30);
            EXPECT_NEAR(buttons->gameOver.newrecordObj->localScale().x, 1, 0.01f);
            // Its left end is past the three digits of the score (each over half the font size wide).
            EXPECT_GT(at(*buttons->gameOver.newrecordObj).x,
                      3 * 0.55f * buttons->gameOver.Scroe_GameOverText->fontSize / 2);
        }
    }
}

// A game saved with a full board is killed in the half second before its end is seen: it comes back at its
// end. Its continue was spent, so it finishes at once (no second offer) and the next visit starts anew.
TEST_F(GameOver, AGameRestoredAtItsSecondEndFinishesWithoutASecondOffer) {
    StartGame();
    FillBoardAndEnd();
    buttons->continueOffer.ClickContinueBtnInRebornUI();
    Reward();
    Step(30);
    FillBoard();
    NormalGameController::instance()->Session().Save(true);
    NormalBlockCreater::instance()->ReFreshBlock(false);
    Step(10);
    ASSERT_FALSE(NormalGameController::instance()->GameEnded()) << "killed before the end is seen";
    Launch();
    buttons = ButtonManager::instance();
    StartMode(GameMode::Hexagon);
    Step(40);
    ASSERT_EQ(TakenHexCells(), 63) << "it came back at its end";
    EXPECT_FALSE(Shown("RebornUI"));
    EXPECT_FALSE(HexSaved());
    Step(80);
    EXPECT_TRUE(Shown("GameOverUI"));
}
