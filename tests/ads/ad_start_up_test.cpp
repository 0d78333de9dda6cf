// Ad start-up and the ad clocks: the registrations and the enable table handed over at creation, the
// networks started, the one start-up preload, the banner schedule, the preload rhythm with its push-back
// after a closed ad, and the interstitial clock with its saved value.
#include <algorithm>

#include "ad_test_support.h"
#include "ads/ad_request_timer.h"
#include "ads/configuration.h"
#include "ads/inter_timing.h"
#include "ui/button_manager.h"

namespace {

using namespace OstraLib;

// Each value is different, so two swapped arguments would show in the recorded calls.
AdUnits SampleUnits() {
    AdUnits u;
    u.chartboostAppId = "cb-id";
    u.chartboostAppSignature = "cb-sig";
    u.vungleAppId = "vu-id";
    u.vungleBanner = "VB";
    u.vungleInter = "VI";
    u.vungleRewarded = "VR";
    u.admobInter = "am-i";
    u.admobRewarded = "am-r";
    u.facebookInter = "fb-i";
    u.facebookRewarded = "fb-r";
    u.ironAppKey = "ir";
    return u;
}

// The keeper with its three ad components on a bare engine, so minutes of clock cost little.
class AdStartUpTest : public AdsTest {
  protected:
    // Points monitor, timer and timing at the newest keeper. A second call overwrites them, so a
    // test that still needs the first keeper's components copies the pointer beforehand.
    engine::Node& AddKeeper(engine::Engine& eng) {
        engine::Node& keeper = eng.scene().root().CreateChild("Keeper");
        monitor = &keeper.CreateChild("ApplicationMonitor").Add<ApplicationMonitor>();
        timer = &keeper.CreateChild("AdRequestTimer").Add<AdRequestTimer>();
        timing = &keeper.CreateChild("InterTiming").Add<InterTiming>();
        return keeper;
    }
    void StartBare() {
        AddKeeper(BareEngine());
        // The networks start with the first frame, so a test that calls StartBare finds them
        // already started.
        Step(1);
    }
    // Compares the whole recorded text, arguments included: "showBanner(4)" counts only calls for
    // network 4.
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(phone.calls.begin(), phone.calls.end(), call));
    }
    void SetInter(int type, int weight, int group) {
        AdsManager::instance().SetInterValue(type, std::string(AD_NAME[static_cast<size_t>(type)]), weight,
                                             group);
        // The groups are generated again after each value, so callers need no step of their own
        // before the preloads use them.
        AdsManager::instance().GenVersionAdGroup();
    }

    ApplicationMonitor* monitor = nullptr;
    AdRequestTimer* timer = nullptr;
    InterTiming* timing = nullptr;
};

TEST_F(AdStartUpTest, CreationHandsOverTheRegistrationsInOrderAndTheDefaultEnableTable) {
    AdUnitCode::units = SampleUnits();
    // Everything is switched off first, so the table compared below can only have been filled by
    // creating the keeper.
    for (int type = 0; type < AD_NUM; ++type)
        Enable(type, false);
    AddKeeper(BareEngine());
    EXPECT_EQ(phone.CallsOf({"setChartboost", "setVungle", "setAdmob", "setFacebook", "setIron"}),
              (std::vector<std::string>{
                  R"(setChartboost("cb-id", "cb-sig"))", R"(setVungle("vu-id", "VB", "VI", "VR"))",
                  R"(setAdmob("am-i", "am-r"))", R"(setFacebook("fb-i", "fb-r"))", R"(setIron("ir"))"}));
    EXPECT_EQ(AdBridge::instance().adEnableAndroid, Configuration::adEnableAdnroid);
    EXPECT_TRUE(phone.CallsOf({"initAds"}).empty());  // networks start with the first frame
    Step(1);
    EXPECT_EQ(phone.CallsOf({"initAds"}),
              (std::vector<std::string>{"initAds(2)", "initAds(4)", "initAds(5)"}));
}

TEST_F(AdStartUpTest, WithoutRegistrationsTheNetworksStillStart) {
    // No units are set here, so the registration calls are left out, while the three networks of
    // the default table start all the same.
    StartBare();
    EXPECT_TRUE(phone.CallsOf({"setChartboost", "setIron"}).empty());
    EXPECT_EQ(phone.CallsOf({"initAds"}).size(), 3u);
}

TEST_F(AdStartUpTest, EveryGroupIsPreloadedOnceThreeSecondsAfterStartInGroupOrder) {
    SetInter(AD_VUNGLE, 10, 2);
    SetInter(AD_FACEBOOK, 10, 4);
    SetInter(AD_BYTEDANCE, 10, 7);  // an "other" group
    StartBare();
    // The two waits, 2.9 s and then 0.2 s, close in on the 3 s mark from both sides.
    StepSeconds(2.9f);
    EXPECT_TRUE(phone.CallsOf({"loadInter"}).empty());
    StepSeconds(0.2f);
    // ironSource (4) is in group 1 without being set here, so it leads; Vungle (5) follows from
    // group 2 and Facebook (7) from group 4.
    EXPECT_EQ(phone.CallsOf({"loadInter"}),
              (std::vector<std::string>{"loadInter(4)", "loadInter(5)", "loadInter(7)"}));
    // ByteDance's bridge has no preload, so its group asks nothing; a second run asks nothing either.
    ApplicationMonitor::LoadAds();
    EXPECT_EQ(phone.CallsOf({"loadInter"}).size(), 3u);
}

TEST_F(AdStartUpTest, ASecondKeeperInALaterSceneRemovesItselfAndRepeatsNothing) {
    AdUnitCode::units = SampleUnits();
    engine::Engine& eng = BareEngine();
    // Keeps the first keeper alive through LoadScene; without it there would be no earlier
    // instance for the second to give way to.
    AddKeeper(eng).DontDestroyOnLoad();
    // The next AddKeeper overwrites monitor, so the first one is remembered here.
    ApplicationMonitor* first = monitor;
    Step(1);
    eng.LoadScene("Main");
    AddKeeper(eng);
    Step(1);
    EXPECT_EQ(ApplicationMonitor::instance, first);
    // A second keeper that registered before removing itself would make this 2.
    EXPECT_EQ(Count(R"(setIron("ir"))"), 1u);
    EXPECT_EQ(phone.CallsOf({"initAds"}).size(), 3u);
}

TEST_F(AdStartUpTest, TheBannerShowsAtTwentyAndSixtySecondsThenRefreshesEveryThreeToFiveMinutes) {
    // Makes the phone report a loaded ironSource banner; the schedule's requests reach showBanner
    // only for a ready network.
    phone.ready.insert({"isBannerReady", AD_IRONSRC});
    StartBare();
    StepSeconds(19.9f);
    EXPECT_EQ(Count("showBanner(4)"), 0u);
    StepSeconds(0.2f);
    EXPECT_EQ(Count("showBanner(4)"), 1u);
    StepSeconds(40);
    EXPECT_EQ(Count("showBanner(4)"), 2u);
    StepSeconds(120);  // 180 s: the first refresh, and a new period drawn
    EXPECT_EQ(Count("showBanner(4)"), 3u);
    EXPECT_GE(monitor->bannerNextFreshTime, 180);
    EXPECT_LT(monitor->bannerNextFreshTime, 300);
    // The clock restarted at the refresh, so one whole new period brings the next. That wait is at
    // least 180 s and adds a single call, so the shows at 20 and 60 s belong to the start alone
    // and do not repeat in later periods.
    StepSeconds(monitor->bannerNextFreshTime + 0.1f);
    EXPECT_EQ(Count("showBanner(4)"), 4u);
}

TEST_F(AdStartUpTest, TheSquareBoardAsksForTheBannerAtOnceAndTheHexagonBoardDoesNot) {
    phone.ready.insert({"isBannerReady", AD_IRONSRC});
    for (bool square : {false, true}) {
        SCOPED_TRACE(square ? "square" : "hexagon");
        LaunchGame();
        Step(1);
        // Drops what the launch and its first frame recorded, so only the button's own request is
        // counted.
        phone.calls.clear();
        if (square)
            ButtonManager::instance()->ClickRectModeBtn();
        else
            ButtonManager::instance()->ClickHexagonModeBtn();
        EXPECT_EQ(Count("showBanner(4)"), square ? 1u : 0u);
    }
}

TEST_F(AdStartUpTest, WithTheAutomaticBannerOffOnlyTheClockRuns) {
    phone.ready.insert({"isBannerReady", AD_IRONSRC});
    AdsManager::bannerAutoShow = false;
    StartBare();
    // Passes 20, 60 and 180 s, so each scheduled show has had its turn to ask and has not.
    StepSeconds(181);
    EXPECT_EQ(Count("showBanner(4)"), 0u);
    EXPECT_LT(monitor->bannerClock, 2);  // the refresh still came and restarted the clock
}

TEST_F(AdStartUpTest, EachGroupPreloadsOnItsOwnRhythmAndGroupOneAlsoAsksForBanners) {
    SetInter(AD_ADMOB, 10, 1);
    SetInter(AD_FACEBOOK, 10, 4);
    SetInter(AD_VUNGLE, 10, 7);  // an "other" group
    StartBare();
    ApplicationMonitor::adsLoaded = true;  // keep the start-up preload out of the counts
    phone.calls.clear();
    // One second past the third period of 45 s and far from the third of 60 s at 180 s, so the
    // counts do not hang on a single frame.
    StepSeconds(136);
    EXPECT_EQ(Count("loadInter(1)"), 3u);   // 45, 90, 135 s
    EXPECT_EQ(Count("loadInter(7)"), 2u);   // 60, 120 s
    EXPECT_EQ(Count("loadInter(5)"), 2u);   // 60, 120 s
    EXPECT_EQ(Count("loadBanner(4)"), 3u);  // with group 1, while no banner is ready
}

// A period of whole seconds is reached on its own frame: 45 s is frame 2700 at 60 frames a second, not a
// frame later for the rounding of 2700 added sixtieths.
TEST_F(AdStartUpTest, APreloadComesOnTheFrameItsPeriodEnds) {
    SetInter(AD_ADMOB, 10, 1);
    StartBare();
    ApplicationMonitor::adsLoaded = true;
    // Takes back the frame that StartBare already ran, so the period begins at exactly zero.
    timer->P1Timer = 0;
    phone.calls.clear();
    // Stops at frame 2699, one short of the period; the single step after it is frame 2700 and
    // must bring the preload.
    Step(45 * 60 - 1);
    EXPECT_EQ(Count("loadInter(1)"), 0u);
    Step(1);
    EXPECT_EQ(Count("loadInter(1)"), 1u);
}

TEST_F(AdStartUpTest, AClosedAdPushesItsGroupsNextPreloadBackToHalfAPeriod) {
    StartBare();
    struct Case {
        float p1Before;
        std::string network;
        float p1After;
    };
    // The timer counts up to its period and a closed ad caps it at half: 40 becomes 22, which
    // moves the next preload from 5 s away to 23 s away. A timer already below the cap stays,
    // since raising it would bring the preload nearer. The text must be a number as a whole, so
    // "4x" is not taken for 4.
    const Case cases[] = {
        {40, "4", 22},   // ironSource is interstitial group 1: half of 45 s, rounded down
        {10, "4", 10},   // already below half
        {40, "7", 40},   // Facebook is group 4: group 1 untouched
        {40, "ad", 40},  // not a network number
        {40, "4x", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        int finished = 0;
        AdsManager::instance().SetAdFinished([&](const std::string& type) {
            ++finished;
            EXPECT_EQ(type, c.network);
        });
        timer->P1Timer = c.p1Before;
        // Called directly with no frame in between, so the timer can change only through this
        // call.
        InterTiming::OnAdFinished(c.network);
        EXPECT_FLOAT_EQ(timer->P1Timer, c.p1After);
        EXPECT_EQ(finished, 1);  // the hook runs in every case
    }
}

TEST_F(AdStartUpTest, TheActivitysCloseReportPushesTheClockBackAndReleasesTheLock) {
    LaunchGame();
    Step(1);
    ASSERT_NE(AdRequestTimer::instance, nullptr);
    ASSERT_NE(phone.listener, nullptr);
    // One second short of group 4's period of 60 s. The close must bring it down to 30, and no
    // frame runs before the check, so the value is exact.
    AdRequestTimer::instance->P4Timer = 59;
    Deliver(*phone.listener, PluginEvent::Opened, AD_FACEBOOK, "opened");
    EXPECT_TRUE(AdBridge::instance().IsAding());
    Deliver(*phone.listener, PluginEvent::Closed, AD_FACEBOOK, "closed");
    EXPECT_FLOAT_EQ(AdRequestTimer::instance->P4Timer, 30);
    // The lock outlasts the close report by a short delay, which this wait covers.
    StepSeconds(0.5f);
    EXPECT_FALSE(AdBridge::instance().IsAding());
}

TEST_F(AdStartUpTest, TheInterstitialClockIsSavedOnlyOnceItIsTwentySecondsAhead) {
    StartBare();
    engine::SettingsStore& store = eng().store();
    StepSeconds(19.9f);
    EXPECT_FALSE(store.HasKey(InterTiming::COUNT_TIME));
    StepSeconds(0.2f);
    float first = store.GetFloat(InterTiming::COUNT_TIME);
    // The save lands on a frame, not on the exact second, hence the small tolerance.
    EXPECT_NEAR(first, 20, 0.05f);
    // The clock is now near 39 s, only 19 ahead of the saved value, so nothing is written. The
    // next 1.1 s take it past 40 and bring the second save.
    StepSeconds(19);
    EXPECT_FLOAT_EQ(store.GetFloat(InterTiming::COUNT_TIME), first);
    StepSeconds(1.1f);
    EXPECT_GT(store.GetFloat(InterTiming::COUNT_TIME), first + 20);
}

TEST_F(AdStartUpTest, AnAdBreakStartsBothClocksAgainAndEarlierRunsCanCount) {
    StartBare();
    StepSeconds(30);
    timing->ResetSaveTime();
    EXPECT_FLOAT_EQ(timing->GetCurrTime(), 0);
    // The default of -1 tells a stored 0 from a key that is not there.
    EXPECT_FLOAT_EQ(eng().store().GetFloat(InterTiming::COUNT_TIME, -1), 0);
    StepSeconds(1);
    EXPECT_GT(timing->GetCurrTime(), 0.9f);  // running again

    // Stands for 45 s saved by an earlier run; AddTimeStore adds them to the running clock.
    eng().store().SetFloat(InterTiming::COUNT_TIME, 45);
    float now = timing->GetCurrTime();
    timing->AddTimeStore();
    EXPECT_FLOAT_EQ(timing->GetCurrTime(), now + 45);
}

TEST_F(AdStartUpTest, AddingTheSavedClockBeforeAnyIsSavedStoresZero) {
    StartBare();
    // Makes sure that no saved value exists, so the addition has to work from a missing key: the
    // clock stays as it was and the key is there afterwards.
    eng().store().DeleteKey(InterTiming::COUNT_TIME);
    float now = timing->GetCurrTime();
    timing->AddTimeStore();
    EXPECT_FLOAT_EQ(timing->GetCurrTime(), now);
    EXPECT_TRUE(eng().store().HasKey(InterTiming::COUNT_TIME));
}

TEST_F(AdStartUpTest, AShownRewardedVideoIsAnAdBreakEvenWithoutItsReward) {
    LaunchGame();
    Step(1);
    ASSERT_NE(InterTiming::Instance, nullptr);
    // Brings the clock well away from zero, so the reset below cannot be mistaken for a fresh
    // start.
    StepSeconds(50);
    phone.ready.insert({"isVideoReady", AD_IRONSRC});
    VideoAD::instance->ShowADVideo("CoinsShop");
    // The clock is back at 0 as soon as the video is shown, before any close or reward is
    // reported.
    EXPECT_FLOAT_EQ(InterTiming::Instance->GetCurrTime(), 0);
    Deliver(*phone.listener, PluginEvent::Closed, AD_IRONSRC, "closed early");
    StepSeconds(1);
    // Only the last second has counted, so the early close did not bring the 50 s back.
    EXPECT_LT(InterTiming::Instance->GetCurrTime(), 1.1f);
}

TEST(AdUnitsTest, TheShippedFileReadsAndBrokenFilesAreRefusedWithTheReason) {
    std::string error;
    std::optional<AdUnits> shipped =
        LoadAdUnits(std::filesystem::path(LUMATILE_SOURCE_DIR) / "assets/config/ad_units.json", error);
    ASSERT_TRUE(shipped) << error;
    // Only the lengths are checked, so the shipped values can be replaced by others of the same
    // form.
    EXPECT_EQ(shipped->ironAppKey.size(), 8u);
    EXPECT_EQ(shipped->chartboostAppSignature.size(), 40u);

    struct Case {
        const char* json;
        const char* reason;
    };
    // One case for each way to be refused: a wrong top-level type, broken syntax, a missing field
    // and a section of the wrong type. A missing field gives the same message as one that is not a
    // string.
    const Case cases[] = {
        {"[]", "not a JSON object but an array"},
        {"{",
         "not valid JSON at byte 2: parse error at line 1, column 2: syntax error while parsing object key - "
         "unexpected end of input; expected string literal"},
        {R"({"chartboost": {"appId": "a"}})", "\"chartboost.appSignature\" must be a string"},
        {R"({"chartboost": 3})", "\"chartboost\" must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(ParseAdUnits(c.json, error));
        // The error string is shared by all rounds, so each refusal has to overwrite the reason
        // left by the one before.
        EXPECT_EQ(error, c.reason);
    }
    EXPECT_FALSE(LoadAdUnits("/nonexistent/ad_units.json", error));
}

}  // namespace
