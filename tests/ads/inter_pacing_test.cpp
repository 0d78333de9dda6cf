// Interstitial pacing in the game's scene: the clock and the period, the ad-break notice around the
// show, the chance and show reports, the delayed offer, the on-screen ad log and its hidden switch.
#include "ad_test_support.h"
#include "ads/ad_track.h"
#include "ads/inter_timing.h"
#include "ads/reset_ad.h"
#include "board/block_creater.h"
#include "board/coin_balance.h"
#include "engine/input/keys.h"
#include "play/normal_game_controller.h"
#include "services/common.h"
#include "ui/button_manager.h"

namespace {

using namespace OstraLib;

// Fixture for tests that set the interstitial clock by hand or step frames, offer a timing point
// by name, and then read the outcome from three places: the fake phone's calls, the captured
// events and InterTiming itself. Launch has to come before anything that uses `inter`.
class InterPacingTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // This static is not covered by the base SetUp, so a value left by one test would carry
        // over into the next.
        InterTiming::isPlayFirstInter = true;
    }
    // Left out of SetUp so that a test can change settings first. A second call builds a new
    // engine and scene over the same data directory and points `inter` at the new scene's
    // instance; pointers taken from the earlier scene must not be used after it.
    void Launch() {
        LaunchGame();
        Step(1);
        inter = InterTiming::Instance;
        ASSERT_NE(inter, nullptr);
    }
    void InterReady(int type, bool ready = true) {
        if (ready)
            phone.ready.insert({"isInterReady", type});
        else
            phone.ready.erase({"isInterReady", type});
    }
    // The groups are generated again after the entry changes, so that the new weight and group are
    // in force for the next readiness question.
    void SetInter(int type, int weight, int group) {
        AdsManager::instance().SetInterValue(type, std::string(AD_NAME[static_cast<size_t>(type)]), weight,
                                             group);
        AdsManager::instance().GenVersionAdGroup();
    }
    // Looked up afresh on each call. The lookup also finds a hidden notice, which lets tests check
    // activeSelf() for false.
    engine::Node* Notice() { return inter->FindObject("OstraUI", "AdBreak"); }
    std::vector<std::string> Attribution() const {
        std::vector<std::string> out;
        for (const TrackedEvent& e : events)
            if (e.kind == TrackedEvent::Kind::Attribution)
                out.push_back(e.eventId);
        return out;
    }
    // Returns the first match, or null. The pointer leads into `events`, which grows as frames
    // run, so use it before stepping again.
    const TrackedEvent* Analytics(const std::string& id) const {
        for (const TrackedEvent& e : events)
            if (e.kind == TrackedEvent::Kind::Analytics && e.eventId == id)
                return &e;
        return nullptr;
    }
    size_t Shows() const { return phone.CallsOf({"showInter"}).size(); }

    InterTiming* inter = nullptr;
};

TEST_F(InterPacingTest, AnOfferWaitsForTheWholePeriodThenShowsAndRestartsTheClock) {
    // The period is the built-in 60 s restored by the base SetUp. At 59.9 the offer is refused
    // without any report; at exactly 60 it is accepted, so the limit itself counts as due.
    Launch();
    InterReady(AD_IRONSRC);
    inter->timing->CurrTime(59.9f);
    EXPECT_FALSE(inter->InterShowTiming("GameOverEnd"));
    EXPECT_TRUE(Attribution().empty());  // no chance before the period
    inter->timing->CurrTime(60);
    EXPECT_TRUE(inter->InterShowTiming("GameOverEnd"));
    EXPECT_LT(inter->GetCurrTime(), 0.01f);
    // The default of -1 tells a saved zero from a key that was never written.
    EXPECT_EQ(eng().store().GetFloat(InterTiming::COUNT_TIME, -1), 0);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"InterShouldShow", "InterShow_G1"}));
    EXPECT_EQ(inter->timingName, "GameOverEnd");
}

// The clock counts frames: sixty seconds of frames reach the period of 60 s exactly, on the 3600th.
TEST_F(InterPacingTest, AnOfferIsDueOnTheFrameThePeriodEnds) {
    Launch();
    InterReady(AD_IRONSRC);
    // Launch has already run a frame, so the clock goes back to zero to make the frame count
    // exact: 3599 frames give 59.98 s, and one more gives 60.
    inter->ResetSaveTime();
    Step(60 * 60 - 1);
    EXPECT_FALSE(inter->InterShowTiming("GameOverEnd"));
    Step(1);
    EXPECT_FLOAT_EQ(inter->GetCurrTime(), 60);
    EXPECT_TRUE(inter->InterShowTiming("GameOverEnd"));
}

// At 75 s the offer is past the period, so the chance is reported, with _NO for the missing
// network. The clock stays at 75, which leaves the next offer due at once instead of costing
// another full period.
TEST_F(InterPacingTest, WithNothingReadyTheChanceIsReportedAndNothingIsReset) {
    Launch();
    inter->timing->CurrTime(75);
    EXPECT_FALSE(inter->InterShowTiming("Pause2Continue"));
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"InterShouldShow", "InterShow_NO"}));
    EXPECT_NEAR(inter->GetCurrTime(), 75, 1e-3);
    EXPECT_FALSE(Notice()->activeSelf());
}

TEST_F(InterPacingTest, ARemoteShorterPeriodAllowsAnInterstitialSooner) {
    Configuration::InterShowPeriod = 30;
    Launch();
    InterReady(AD_IRONSRC);
    StepSeconds(30);
    EXPECT_TRUE(inter->InterShowTiming("PauseRetry"));
}

TEST_F(InterPacingTest, AVideoShownAtFiftySecondsRestartsTheClock) {
    Launch();
    InterReady(AD_IRONSRC);
    phone.ready.insert({"isVideoReady", AD_IRONSRC});
    inter->timing->CurrTime(50);
    VideoAD::instance->ShowADVideo("CoinsShop");
    EXPECT_LT(inter->GetCurrTime(), 0.01f);
    // If the video had not restarted the clock at 50, ten seconds would have been enough. These
    // 3541 frames make 59.02 s, still short; the next 61 bring it to 60.03 s.
    StepSeconds(59);
    EXPECT_FALSE(inter->InterShowTiming("GameOverEnd"));
    StepSeconds(1);
    EXPECT_TRUE(inter->InterShowTiming("GameOverEnd"));
}

TEST_F(InterPacingTest, TheSavedClockOfAnEarlierRunCountsWithAdTimeStore) {
    // Calls LaunchGame directly because the saved time has to be in the store before the scene's
    // first frame.
    LaunchGame();
    eng().store().SetFloat(InterTiming::COUNT_TIME, 45);
    Step(1);
    inter = InterTiming::Instance;
    InterReady(AD_IRONSRC);
    VornConfigRequest::ProcessItemData({{"AdTimeStore", "1"}});
    // The saved 45 s and about 14 s of frames make 59, one short of the period; the following
    // second carries the sum past 60.
    StepSeconds(14);
    EXPECT_FALSE(inter->InterShowTiming("MainEnter"));
    StepSeconds(1);
    EXPECT_TRUE(inter->InterShowTiming("MainEnter"));
}

TEST_F(InterPacingTest, TheAdBreakNoticeShowsOneSecondBeforeTheShowAndOneAfter) {
    Launch();
    InterReady(AD_IRONSRC);
    int before = 0;
    int after = 0;
    inter->SetAdBreakBefore([&before] { ++before; });
    inter->SetAdBreakAfter([&after] { ++after; });
    inter->timing->CurrTime(60);
    // True here means that the offer was accepted and the notice opened. The phone is not asked to
    // show anything until the notice has been up for a second, hence one `before` call and no
    // showInter yet.
    ASSERT_TRUE(inter->InterShowTiming("GameOverEnd"));
    EXPECT_TRUE(Notice()->activeSelf());
    EXPECT_TRUE(inter->isAdBreaking);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(Shows(), 0u);
    StepSeconds(1);
    EXPECT_EQ(phone.CallsOf({"showInter"}), std::vector<std::string>{"showInter(4)"});
    EXPECT_TRUE(AdBridge::instance().IsAding());
    EXPECT_TRUE(Notice()->activeSelf());
    const TrackedEvent* shown = Analytics("show_inter");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->values.at("ad_name"), "AD_IRONSRC1.0.0_3");
    const TrackedEvent* pos = Analytics("InterAdsPos");
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->values.at("Position"), "GameOverEnd");
    // The notice outlasts the request by a second, and the `after` callback runs once when it
    // goes.
    StepSeconds(1);
    EXPECT_FALSE(Notice()->activeSelf());
    EXPECT_FALSE(inter->isAdBreaking);
    EXPECT_EQ(after, 1);
}

TEST_F(InterPacingTest, WithoutTheNoticeInTheSceneTheInterstitialIsAskedForAtOnce) {
    Launch();
    InterReady(AD_IRONSRC);
    // An inactive OstraUI makes the notice lookup come back empty, so there is nothing to wait for
    // and showInter goes out within the call, before any frame is stepped.
    eng().scene().root().FindDescendant("OstraUI")->SetActive(false);
    inter->timing->CurrTime(60);
    EXPECT_TRUE(inter->InterShowTiming("GameOverRetry"));
    EXPECT_EQ(Shows(), 1u);
}

TEST_F(InterPacingTest, ANetworkGoneByTheEndOfTheNoticeShowsNothingAndLeavesNoLock) {
    Launch();
    InterReady(AD_IRONSRC);
    inter->timing->CurrTime(60);
    ASSERT_TRUE(inter->InterShowTiming("GameOverEnd"));
    // Readiness is asked again when the notice's first second ends, so a network that was ready at
    // the offer can still drop out here.
    InterReady(AD_IRONSRC, false);
    StepSeconds(1);
    EXPECT_EQ(Shows(), 0u);
    EXPECT_LT(inter->GetCurrTime(), 1.1f);  // the clock was reset all the same
    // Gives the rest of the notice time to finish and a delayed unlock its half second, so a lock
    // still held after this would be a lasting one.
    StepSeconds(1);
    EXPECT_FALSE(AdBridge::instance().IsAding());
}

TEST_F(InterPacingTest, TheDelayedOfferComesHalfASecondLater) {
    Launch();
    InterReady(AD_IRONSRC);
    inter->timing->CurrTime(60);
    inter->InterDelayShowTiming("Pause2Home");
    // 29 frames are 0.48 s, just short of the delay, and 31 are 0.52 s, just past it.
    Step(29);
    EXPECT_FALSE(inter->isAdBreaking);
    Step(2);
    EXPECT_TRUE(inter->isAdBreaking);
    EXPECT_EQ(inter->timingName, "Pause2Home");
}

// Groups are tried in order: with networks of groups 1 and 2 both ready the suffix is _G1, and _G2
// appears only once group 1 has nothing. For the network put in group 3 the suffix is _GO, with a
// letter instead of a number.
TEST_F(InterPacingTest, TheChanceSuffixNamesTheFirstReadyGroup) {
    Launch();
    SetInter(AD_VUNGLE, 10, 2);
    SetInter(AD_ADMOB, 10, 3);
    Enable(AD_ADMOB, true);
    struct Case {
        std::set<int> ready;
        const char* suffix;
    };
    for (const Case& c : std::vector<Case>{{{}, "_NO"},
                                           {{AD_IRONSRC}, "_G1"},
                                           {{AD_IRONSRC, AD_VUNGLE}, "_G1"},
                                           {{AD_VUNGLE}, "_G2"},
                                           {{AD_ADMOB}, "_GO"}}) {
        phone.ready.clear();
        for (int type : c.ready)
            InterReady(type);
        EXPECT_EQ(AdTrack::InterReadySuffix(), c.suffix);
    }
}

TEST_F(InterPacingTest, TheFirstChanceAtTheNamedTimingIsReportedOnItsOwnOnce) {
    Launch();
    InterReady(AD_IRONSRC);
    for (int i = 0; i < 2; ++i) {
        inter->timing->CurrTime(60);
        inter->InterShowTiming("MainStart");
        // Two seconds let the notice run its whole course, one before the show and one after, so
        // that the second round starts with no ad break in progress.
        StepSeconds(2);
    }
    // The first round reports four events, the ordinary pair and then the first-time pair; the
    // second round adds just the ordinary pair.
    EXPECT_EQ(Attribution(),
              (std::vector<std::string>{"InterShouldShow", "InterShow_G1", "InterFirstShouldShow",
                                        "InterFirstShow_G1", "InterShouldShow", "InterShow_G1"}));
}

TEST_F(InterPacingTest, TheHiddenSwitchShowsTheAdLogEveryThirtyFrames) {
    Launch();
    // Written beforehand so that the check below can see the switch remove it.
    eng().store().SetInt("CommentDone", 1);
    ASSERT_NE(ResetAD::instance, nullptr);
    ResetAD::instance->AdLogSwitch();
    EXPECT_TRUE(Common::logOpen);
    EXPECT_FALSE(eng().store().HasKey("CommentDone"));
    auto* text = inter->FindObject("OstraUI", "LogShowText")->Get<engine::UiText>();
    // The text is refreshed once in thirty frames, so this is enough for one refresh. About half a
    // second has passed since launch, and the clock is shown in whole seconds, hence the leading 0
    // before the period of 60.
    Step(30);
    EXPECT_EQ(text->text.rfind("0-60 0-0-0-0-t0 0-0-0-0-t0 0-0-0\nv1.0.0-b1 bg-0 t1-0 t2-0", 0), 0u)
        << text->text;
    InterReady(AD_IRONSRC);
    // The clock is now near 2.5 s and still reads 2, since the fraction is dropped. The first
    // digit of the next field turns to 1 with the ready interstitial.
    StepSeconds(2);
    EXPECT_EQ(text->text.substr(0, 15), "2-60 1-0-0-0-t0") << text->text;
    ResetAD::instance->AdLogSwitch();
    EXPECT_FALSE(Common::logOpen);
}

// Runs on a hand-built tree without the ad fixture or an engine. The named parent has to be
// active, while the object searched for below it may be hidden.
TEST(CommonTest, FindObjectLooksUnderAnActiveParentAndFindsInactiveDescendants) {
    engine::Node root("root");
    engine::Node& parent = root.CreateChild("A").CreateChild("OstraUI");
    engine::Node& hidden = parent.CreateChild("AdBreak");
    hidden.SetActive(false);
    engine::Node& text = hidden.CreateChild("AdBreakText");
    EXPECT_EQ(Common::FindObject(root, "OstraUI", "AdBreak"), &hidden);
    EXPECT_EQ(Common::FindObject(root, "OstraUI", "AdBreakText"), &text);
    EXPECT_EQ(Common::FindObject(root, "OstraUI", "Nothing"), nullptr);
    EXPECT_EQ(Common::FindObject(root, "AdBreak", "AdBreakText"), nullptr);  // an inactive parent
    parent.SetActive(false);
    EXPECT_EQ(Common::FindObject(root, "OstraUI", "AdBreak"), nullptr);
    // Given a node instead of a parent's name, the search does not ask whether that node is
    // active: `hidden` and its parent are both inactive here, and the text is still found.
    EXPECT_EQ(Common::FindObject(&hidden, "AdBreakText"), &text);
}

}  // namespace

namespace {

using namespace OstraLib;

// The game flow's timing points reach the clock with their names.
class TimingPointsTest : public InterPacingTest {
  protected:
    void StartGame() {
        eng().store().SetInt("IsTutorial", 1);
        ButtonManager::instance()->ClickHexagonModeBtn();
        Step(2);
    }
};

TEST_F(TimingPointsTest, EachPauseButtonOffersItsTimingPoint) {
    Launch();
    StartGame();
    // Starting the game is itself a timing point. The name is recorded even when the clock is too
    // short for a show, which is how these tests follow offers that lead to no ad.
    EXPECT_EQ(inter->timingName, "MainEnter");
    InterReady(AD_IRONSRC);
    ButtonManager& buttons = *ButtonManager::instance();
    buttons.pause.ShowPause();
    buttons.pause.ClickContinueBtnInPauseUI();
    EXPECT_EQ(inter->timingName, "Pause2Continue");
    EXPECT_FALSE(inter->isAdBreaking);  // the clock is short of a minute
    inter->timing->CurrTime(61);
    buttons.pause.ShowPause();
    buttons.pause.RestartGameInPauseUI();
    EXPECT_EQ(inter->timingName, "PauseRetry");
    EXPECT_TRUE(inter->isAdBreaking);
    // Longer than the two seconds of the notice, so the retry's ad break is over before the next
    // offer.
    StepSeconds(2.5f);
    inter->timing->CurrTime(61);
    buttons.pause.ShowPause();
    buttons.pause.ClickHomeBtnInPauseUI();
    Step(1);
    EXPECT_NE(inter->timingName, "Pause2Home");  // the home offer comes half a second later
    StepSeconds(0.5f);
    EXPECT_EQ(InterTiming::Instance->timingName, "Pause2Home");
}

TEST_F(TimingPointsTest, EveryFifthFinishedGameAsksForARatingInsteadOfAnInterstitial) {
    Launch();
    std::vector<std::string> offered;
    for (int game = 1; game <= 5; ++game) {
        // Cleared before each game so that an empty name afterwards means no offer was made. The
        // clock is far below the period, so the name is the only trace of an offer.
        inter->timingName.clear();
        ButtonManager::instance()->comment.JudgeToShowCommentUI();
        offered.push_back(inter->timingName);
    }
    EXPECT_EQ(offered,
              (std::vector<std::string>{"GameOverEnd", "GameOverEnd", "GameOverEnd", "GameOverEnd", ""}));
}

// The ad-break notice covers the board and takes its taps: the game screen's keys do nothing while it is
// up (no tool, no turn, no aim or drop), and work again once it is gone.
TEST_F(InterPacingTest, TheGameKeysDoNothingDuringTheAdBreakNotice) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    CoinBalance::Add(eng().store(), 500);
    // The tutorial flag and the coins go into the first launch's store; the second launch builds
    // the scene again over the same data directory, so the game starts with them already saved.
    Launch();
    InterReady(AD_IRONSRC);
    ButtonManager::instance()->ClickHexagonModeBtn();
    StepSeconds(1);
    NormalBlockCreater& blocks = *NormalBlockCreater::instance();
    NormalGameController& game = *NormalGameController::instance();
    inter->timing->CurrTime(60);
    ASSERT_TRUE(inter->InterShowTiming("Pause2Continue"));
    ASSERT_TRUE(inter->isAdBreaking);
    const HexBlock* piece = blocks.CurrentHexBlock.get();
    // Copied by value, because a turn changes the positions behind the piece and a reference would
    // then compare equal to itself.
    std::vector<CustomPosition> turn = *piece->CustomPositions;
    engine::Vec3 slot = piece->BlockObj->position();
    int coins = CoinBalance::Get();
    for (engine::Key key :
         {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3, engine::Key::R, engine::Key::Tab,
          engine::Key::Left, engine::Key::Right, engine::Key::Space, engine::Key::Up}) {
        eng().input.KeyDown(key);
        Step(1);
    }
    // Nine keys at one frame each and these 20 frames make 29, about 0.48 s. All of it falls
    // inside the notice's first second, before the phone is asked for the ad.
    Step(20);
    EXPECT_EQ(blocks.CurrentHexBlock.get(), piece) << "no refresh";
    EXPECT_EQ(*piece->CustomPositions, turn) << "no turn";
    EXPECT_EQ(piece->BlockObj->position(), slot) << "no aim";
    EXPECT_FALSE(game.Tools().UsingChuiZiTool) << "no hammer";
    EXPECT_EQ(CoinBalance::Get(), coins);
    // The notice is gone after this, but the phone has not reported the ad closed, so the keys
    // must still be held back with isAdBreaking already false.
    StepSeconds(2);
    ASSERT_FALSE(inter->isAdBreaking);
    eng().input.KeyDown(engine::Key::R);
    Step(20);
    EXPECT_EQ(*piece->CustomPositions, turn) << "nor under the interstitial";
    // Closing the ad starts the delayed unlock, so the half second below has to pass before a key
    // can reach the game. R then turns the piece, which shows that the earlier presses were
    // blocked and not merely without effect.
    Deliver(*phone.listener, PluginEvent::Closed, AD_IRONSRC, "closed");
    StepSeconds(0.5f);
    eng().input.KeyDown(engine::Key::R);
    Step(20);
    EXPECT_NE(*piece->CustomPositions, turn) << "the keys work again once the ad has closed";
}

// Back and Esc do not reach the game under the ad-break notice nor under the interstitial: the pause
// dialog does not open behind the ad. Once the ad has closed, Esc pauses.
TEST_F(InterPacingTest, NoBackKeyReachesTheGameUnderTheAdBreakOrTheAd) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    Launch();
    InterReady(AD_IRONSRC);
    // Taken after the second Launch, since each launch builds its own scene and buttons.
    ButtonManager& buttons = *ButtonManager::instance();
    buttons.ClickHexagonModeBtn();
    StepSeconds(1);
    inter->timing->CurrTime(60);
    ASSERT_TRUE(inter->InterShowTiming("Pause2Continue"));
    eng().input.KeyDown(engine::Key::Escape);
    Step(1);
    EXPECT_FALSE(buttons.pause.root->activeSelf()) << "under the notice";
    // With the frame already run for Esc this makes 62 frames, just over the second after which
    // the notice asks for the ad.
    StepSeconds(1);
    ASSERT_EQ(Shows(), 1u);
    // The fake phone never opens or closes an ad by itself, so both events are delivered by hand,
    // with Back pressed between them.
    Deliver(*phone.listener, PluginEvent::Opened, AD_IRONSRC, "opened");
    eng().input.KeyDown(engine::Key::Back);
    Step(1);
    EXPECT_FALSE(buttons.pause.root->activeSelf()) << "under the interstitial";
    Deliver(*phone.listener, PluginEvent::Closed, AD_IRONSRC, "closed");
    StepSeconds(
        1);  // the notice goes a second after the ad was asked for, the lock half a second after it closed
    ASSERT_FALSE(inter->isAdBreaking);
    eng().input.KeyDown(engine::Key::Escape);
    Step(1);
    EXPECT_TRUE(buttons.pause.root->activeSelf()) << "the ad gone, Esc pauses";
}

}  // namespace
