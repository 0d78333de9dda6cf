// The app going to the background and coming back: what was on screen is recorded, and the game's pause
// dialog opens on return only from a plain game.
#include "ad_test_support.h"
#include "ads/inter_timing.h"
#include "engine/core/log.h"
#include "services/app_pause_handler.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"

namespace {

using namespace OstraLib;

// Fixture that launches the whole game and keeps just the background handler's log lines, so a
// test can check both the recorded state and what was logged about it. Tests leave and return
// through AwayAndBack, then look at the pause dialog and AppPauseHandler.
class BackgroundPauseTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The handler is a singleton that the base SetUp does not reset, so a state recorded by
        // one test would otherwise decide the next test's return.
        AppPauseHandler::instance().bgState = 0;
        previousLog_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
            if (line.rfind("--BGState", 0) == 0 || line == "--Enter Background")
                lines.emplace_back(line);
        });
        LaunchGame();
        eng().store().SetInt("IsTutorial", 1);
        Step(1);
    }
    void TearDown() override {
        // The sink's lambda captures this fixture, so the earlier sink has to be back in place
        // before the fixture is destroyed.
        engine::SetLogSink(std::move(previousLog_));
        AdsTest::TearDown();
    }
    void StartGame() {
        ButtonManager::instance()->ClickHexagonModeBtn();
        Step(2);
    }
    // Frames go on being stepped while the app is paused: 30 seconds means 1801 calls to Frame.
    void AwayAndBack(float seconds) {
        eng().SetApplicationPaused(true);
        StepSeconds(seconds);
        eng().SetApplicationPaused(false);
    }

    // Missing buttons or a missing dialog count as not shown, and so does a dialog whose parent is
    // inactive.
    bool PauseShown() const {
        const ButtonManager* buttons = ButtonManager::instance();
        return buttons && buttons->pause.root && buttons->pause.root->activeInHierarchy();
    }

    std::vector<std::string> lines;

  private:
    engine::LogSink previousLog_;
};

// The recorded state stays 0, so the entry line is logged without a state line after it.
TEST_F(BackgroundPauseTest, LeavingAPlainGameOpensThePauseOnReturn) {
    StartGame();
    AwayAndBack(30);
    EXPECT_TRUE(PauseShown());
    EXPECT_EQ(AppPauseHandler::instance().BGStateValue(), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"--Enter Background"});
}

TEST_F(BackgroundPauseTest, LeavingFromTheMenuOpensNothing) {
    AwayAndBack(5);
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(AppPauseHandler::instance().IsOnState(UNPLAYING));
    EXPECT_EQ(lines, (std::vector<std::string>{"--Enter Background", "--BGState UNPLAYING"}));
}

TEST_F(BackgroundPauseTest, LeavingDuringAVideoOpensNothing) {
    StartGame();
    phone.ready.insert({"isVideoReady", AD_IRONSRC});
    VideoAD::instance->ShowADVideo("GetCoinsInGameOn");
    ASSERT_NE(phone.listener, nullptr);
    // FakePhone only records the show call, so the test itself has to report that the video opened
    // before the app leaves.
    phone.listener->onOpened(AD_IRONSRC, "opened");
    AwayAndBack(10);
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(AppPauseHandler::instance().BGStateValue(), ADING);
    EXPECT_EQ(lines.back(), "--BGState ADING");
}

TEST_F(BackgroundPauseTest, LeavingWithTheCoinStoreOpenOpensNothing) {
    StartGame();
    CoinManager::Instance->CoinStoreUI->SetActive(true);
    AwayAndBack(3);
    EXPECT_FALSE(PauseShown());
    EXPECT_TRUE(AppPauseHandler::instance().IsOnState(POPUPPANEL));
    // The open store is what holds back the pause here; the started game must not also be recorded
    // as UNPLAYING.
    EXPECT_FALSE(AppPauseHandler::instance().IsOnState(UNPLAYING));
}

TEST_F(BackgroundPauseTest, AReturnWithoutALeaveUsesTheLastRecord) {
    StartGame();
    AppPauseHandler::instance().BGSceneBack();  // nothing recorded yet: 0, so the pause opens
    EXPECT_TRUE(PauseShown());
    AwayAndBack(1);  // the pause dialog is a panel: nothing more opens
    EXPECT_TRUE(AppPauseHandler::instance().IsOnState(POPUPPANEL));
}

TEST_F(BackgroundPauseTest, TheClocksStandStillWhileAway) {
    StartGame();
    float inter = InterTiming::Instance->GetCurrTime();
    float unscaled = eng().clock.unscaledTime();
    AwayAndBack(30);
    EXPECT_NEAR(InterTiming::Instance->GetCurrTime(), inter, 1e-4);
    EXPECT_NEAR(eng().clock.unscaledTime(), unscaled, 1e-4);
}

}  // namespace
