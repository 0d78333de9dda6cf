// The rewarded-video controller: the choice with its preferred network, the fail callback when nothing is
// ready, the overlay and its 10 s limit, and what the activity's reports do.
#include "ad_test_support.h"
#include "ui/ads_time_counter.h"
#include "ui/coin_manager.h"

namespace {

using namespace OstraLib;

// Launches the game for each test and plays the phone's side: the tests say which networks are
// ready, send the activity's reports, and count the reward and fail callbacks that follow.
class VideoAdTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        LaunchGame();
        video = VideoAD::instance;
        // The tests use these pointers without asking again, so a missing one ends the test here.
        ASSERT_NE(video, nullptr);
        ASSERT_NE(video->Loading, nullptr);
        ASSERT_NE(phone.listener, nullptr);  // registered when the controller woke
        Step(1);
        // Set last, so the two counters replace whatever callbacks the launch may have put in
        // place.
        video->SetRewardCallback([this] { ++rewards; });
        video->SetFailCallback([this] { ++fails; });
    }
    // Makes the fake phone answer yes for this network, until the test clears `ready`.
    void VideoReady(int type) { phone.ready.insert({"isVideoReady", type}); }
    // Applies a record with a single video entry. Only the slot of `type` changes: ironSource can
    // still be chosen after Facebook's entry was set. The name comes from the same index, so
    // number and name agree.
    void SetVideo(int type, int weight, int group) {
        AdItem record;
        record.videos = {{type, std::string(AD_NAME[static_cast<size_t>(type)]), weight, group}};
        AdsManager::instance().SetAdValue({record});
    }
    bool LoadingShown() const { return video->Loading->activeSelf(); }
    // Takes the way a report from the activity would take, through the listener registered at
    // launch.
    void Report(PluginEvent event, int network) { Deliver(*phone.listener, event, network, "test"); }

    VideoAD* video = nullptr;
    int rewards = 0;
    int fails = 0;
};

TEST_F(VideoAdTest, WithNothingReadyTheFailCallbackRunsBeforeShowReturnsAndTheOverlayGoesAfterTenSeconds) {
    video->ShowADVideo("CoinsShop");
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(VideoAD::videoIndex, AD_NONE);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(phone.CallsOf({"showVideo"}).empty());
    EXPECT_TRUE(events.empty());
    // At 60 frames a second this is 9.98 s, just short of the limit; the two steps after it go
    // past 10 s.
    Step(599);
    EXPECT_TRUE(LoadingShown());
    Step(2);
    EXPECT_FALSE(LoadingShown());
    // Still one: the overlay's timer only hides it and does not report the failure again.
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(VideoAdTest, WithTheDefaultTablesIronSourceShowsAndTheShowIsReported) {
    VideoReady(AD_ADMOB);  // ready, but weight 0
    VideoReady(AD_IRONSRC);
    video->ShowADVideo("GetCoinsInGameOver");
    EXPECT_EQ(fails, 0);
    // 4 is ironSource's number. AdMob is ready as well, but a weight of 0 keeps it out of the
    // choice.
    EXPECT_EQ(phone.CallsOf({"showVideo"}), (std::vector<std::string>{"showVideo(4)"}));
    EXPECT_EQ(VideoAD::videoIndex, AD_IRONSRC);
    EXPECT_EQ(video->currVideoName, "IR");
    // Two events in a fixed order: first the network shown, then the placement that asked for it.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, "show_video");
    EXPECT_EQ(events[0].values.at("ad_name"), "AD_IRONSRC1.0.0_3");
    EXPECT_EQ(events[1].eventId, "RewardedAdsPos");
    EXPECT_EQ(events[1].values.at("Position"), "GetCoinsInGameOver");
}

// The screens ask through the forwarder: with it the coin store's button shows a video under the store's
// placement; with the forwarder gone from the scene the button asks nothing.
TEST_F(VideoAdTest, TheScreensAskForVideosThroughTheForwarder) {
    VideoReady(AD_IRONSRC);
    ASSERT_NE(AdsTimeCounter::instance, nullptr);
    ASSERT_NE(CoinManager::Instance, nullptr);
    CoinManager::Instance->ClickWatchVideoBtnForCoins();
    EXPECT_EQ(phone.CallsOf({"showVideo"}), (std::vector<std::string>{"showVideo(4)"}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].eventId, "show_video");

    // Emptied so that the last check sees only calls made after the forwarder is gone.
    phone.calls.clear();
    AdsTimeCounter::instance->node().Destroy();
    // Gives the removal a frame to take effect before the button is pressed again.
    Step(1);
    CoinManager::Instance->ClickWatchVideoBtnForCoins();
    EXPECT_TRUE(phone.CallsOf({"showVideo"}).empty());
}

TEST_F(VideoAdTest, FacebookIsPreferredOnlyWhenReadyAndWeighted) {
    struct Case {
        bool facebookReady;
        int facebookWeight;  // in its default group 4, after ironSource's group 1
        bool ironReady;
        int chosen;
    };
    // With both ready, a weight of 30 lets Facebook win although its group 4 comes after
    // ironSource's group 1. With weight 0, or when not ready, it loses to ironSource. Ready but
    // without weight and with nobody else ready, the choice is AD_NONE.
    const Case cases[] = {
        {true, 0, true, AD_IRONSRC},    {true, 30, true, AD_FACEBOOK}, {false, 30, true, AD_IRONSRC},
        {true, 30, false, AD_FACEBOOK}, {true, 0, false, AD_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.facebookReady << " " << c.facebookWeight << " " << c.ironReady);
        // Readiness and weight outlast a round, so both are set afresh for every case.
        phone.ready.clear();
        if (c.facebookReady)
            VideoReady(AD_FACEBOOK);
        if (c.ironReady)
            VideoReady(AD_IRONSRC);
        SetVideo(AD_FACEBOOK, c.facebookWeight, 4);
        EXPECT_EQ(video->GenRewardVideo(), c.chosen);
    }
}

TEST_F(VideoAdTest, VideoReadyNeedsAReadyNetworkWithVideoWeight) {
    EXPECT_FALSE(video->VideoReady());
    // Both networks are ready but neither has video weight in the default tables, so there is
    // still nothing to show.
    VideoReady(AD_ADMOB);
    VideoReady(AD_VUNGLE);
    EXPECT_FALSE(video->VideoReady());
    SetVideo(AD_LUDO, 50, 1);
    VideoReady(AD_LUDO);
    EXPECT_FALSE(video->VideoReady());  // never a video from Ludo
    // Vungle was ready all along; a weight of 5 is all it lacked. It counts for group 2 only, as
    // the next two checks show.
    SetVideo(AD_VUNGLE, 5, 2);
    EXPECT_TRUE(video->VideoReady());
    EXPECT_TRUE(video->IsVideoGroupReady("2"));
    EXPECT_FALSE(video->IsVideoGroupReady("1"));
    EXPECT_TRUE(video->IsVideoGroupContainsAdType("2", AD_VUNGLE));
}

TEST_F(VideoAdTest, TheActivitysReportsLockRewardAndRelease) {
    std::vector<std::string> hooks;
    AdsManager::instance().SetAdStarted([&](const std::string& n) { hooks.push_back("started " + n); });
    AdsManager::instance().SetAdFinished([&](const std::string& n) { hooks.push_back("finished " + n); });
    VideoReady(AD_IRONSRC);
    video->ShowADVideo("CoinsShop");
    Report(PluginEvent::Opened, AD_IRONSRC);
    EXPECT_TRUE(Ading::instance().ading());
    Report(PluginEvent::Rewarded, AD_IRONSRC);
    EXPECT_EQ(rewards, 1);
    // The reward takes the overlay away at once, without waiting for its 10 s to end.
    EXPECT_FALSE(LoadingShown());
    Report(PluginEvent::Closed, AD_IRONSRC);
    // Closing does not lift the lock yet. That happens kUnlockDelay seconds later, so checking for
    // it straight after the report would fail.
    EXPECT_TRUE(Ading::instance().ading());
    StepSeconds(Ading::kUnlockDelay);
    EXPECT_FALSE(Ading::instance().ading());
    // The hooks get the network's number as text, and each runs once.
    EXPECT_EQ(hooks, (std::vector<std::string>{"started 4", "finished 4"}));
    EXPECT_EQ(fails, 0);
}

TEST_F(VideoAdTest, AFailureReportRunsTheFailCallbackWhateverFailed) {
    // No video was asked for here, and still the callback runs: a failure report is not matched
    // against a show.
    Report(PluginEvent::Failed, AD_IRONSRC);  // an interstitial, say
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(VideoAdTest, ARewardWithoutACallbackGrantsNothingAndAdMobsOverlayStays) {
    // Takes out the callback that SetUp put in, so a reward arrives with nobody to receive it.
    VideoAD::rewardCallback = nullptr;
    for (int type : {AD_ADMOB, AD_IRONSRC}) {
        SCOPED_TRACE(type);
        SetVideo(type, 10, 1);
        // Replaces the whole set, so the network of the earlier round is no longer ready and
        // cannot be chosen again.
        phone.ready = {{"isVideoReady", type}};
        video->ShowADVideo("Relive");
        ASSERT_EQ(VideoAD::videoIndex, type);
        Report(PluginEvent::Rewarded, type);
        EXPECT_EQ(LoadingShown(), type == AD_ADMOB);
        // AdMob's overlay is still up at this point. It is hidden by hand so that the next round
        // starts without one.
        video->LoadingInactive();
    }
    EXPECT_EQ(rewards, 0);
}

TEST_F(VideoAdTest, TheReliveTypeRunsTheReliveCallbackInstead) {
    int relives = 0;
    // The callback type decides where a reward goes, so the reward counter from SetUp must stay at
    // 0.
    video->callbackType = CallbackType::ReliveCallBack;
    video->SetReliveCallback([&] { ++relives; });
    Report(PluginEvent::Rewarded, AD_IRONSRC);
    EXPECT_EQ(relives, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(VideoAdTest, OfTwoRequestsInARowTheFirstTimerHidesTheOverlay) {
    VideoReady(AD_IRONSRC);
    video->ShowADVideo("CoinsShop");
    StepSeconds(4);
    video->ShowADVideo("CoinsShop");
    EXPECT_TRUE(LoadingShown());
    // 4 + 6 = 10 s since the first request but only 6 s since the second. The second request
    // neither stops nor extends the first timer, so the overlay goes now.
    StepSeconds(6);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(VideoAdTest, ARemoteRecordRebuildsTheVideoGroups) {
    SetVideo(AD_CHARTBOOST, 40, 7);
    std::vector<VersionAd> group = video->GetVideoVersionAdsGroup("7");
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0], (VersionAd{AD_CHARTBOOST, "chartboost", 40, 7}));
    EXPECT_EQ(video->GetVideoAmount(AD_CHARTBOOST), 40);
    EXPECT_EQ(video->GetVideoVersionAdsOthers().size(), 1u);
}

TEST_F(VideoAdTest, PreloadingReachesOnlyNetworksWithAVideoLoadCall) {
    // With every network enabled, one that is missing from the list below is missing because it
    // has no video load call, not because it was switched off.
    for (int type = 0; type < AD_NUM; ++type)
        Enable(type, true);
    VideoAD::PreLoadVideo();
    EXPECT_EQ(phone.CallsOf({"loadVideo"}),
              (std::vector<std::string>{"loadVideo(1)", "loadVideo(2)", "loadVideo(5)", "loadVideo(7)"}));
}

}  // namespace
