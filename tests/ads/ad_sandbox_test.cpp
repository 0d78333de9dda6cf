// The desktop ad sandbox through the whole ad layer: simulated loads on the unscaled clock, a video watched
// to its reward or closed early, failures, interstitials and banners, all reported as a phone would.
#include "ad_test_support.h"
#include "engine/sdl/asset_dir.h"
#include "platform/ad_sandbox_overlay.h"
#include "platform/desktop_activity.h"
#include "services/gif_image.h"

namespace {

using namespace OstraLib;

// Runs the game on a DesktopActivity and counts the two video callbacks. A test must call Launch
// first: video and overlay are null until then.
class AdSandboxTest : public AdsTest {
  protected:
    void TearDown() override {
        // The activity was built with a reference to the launched engine, so it goes before the
        // base fixture's own teardown.
        activity.reset();
        AdsTest::TearDown();
    }
    // A new activity stands for a new run of the app, which registers its callback object again.
    void Launch(AdSandboxConfig config = {}) {
        // The flag is static and outlives a launch; left set, it would carry over from the run
        // before.
        VideoAD::callbackSetDone = false;
        // The activity needs the engine, so it is made in the hook that LaunchGame calls with it,
        // not before the launch.
        LaunchGame([&](engine::Engine& e) {
            activity = std::make_unique<DesktopActivity>(e, config);
            NativeActivity::SetInstance(activity.get());
        });
        video = VideoAD::instance;
        overlay = AdSandboxOverlay::instance;
        ASSERT_NE(overlay, nullptr);
        video->SetRewardCallback([this] { ++rewards; });
        video->SetFailCallback([this] { ++fails; });
    }
    // A missing node and a hidden one both answer false, so a false result does not prove that the
    // node exists. The cast is there because eng() is not const.
    bool Shown(const char* name) const {
        engine::Node* node = const_cast<AdSandboxTest*>(this)->eng().scene().Find(name);
        return node && node->activeInHierarchy();
    }
    void PressClose() {
        engine::Node* close = eng().scene().Find("CloseButton");
        // A close button that is missing or hidden fails here, before the click would dereference
        // it.
        ASSERT_TRUE(close && close->activeInHierarchy());
        close->Get<engine::Button>()->Click();
    }
    std::string Countdown() const { return overlay->countdown->text; }

    std::unique_ptr<DesktopActivity> activity;
    VideoAD* video = nullptr;
    AdSandboxOverlay* overlay = nullptr;
    int rewards = 0;
    int fails = 0;
};

TEST_F(AdSandboxTest, TheSwitchedOnNetworksFillAfterTheirLatencyOfUnscaledTime) {
    Launch();
    eng().clock.timeScale = 0;  // a paused game still loads ads
    Step(1);
    EXPECT_FALSE(video->VideoReady());
    video->ShowADVideo("CoinsShop");
    EXPECT_EQ(fails, 1);  // at once, before the load finished
    // The wait is the default config's own latency, so it follows a change of that default. With
    // the time scale at 0, a load on scaled time would never finish.
    StepSeconds(AdSandboxConfig().networks[AD_IRONSRC].latency);
    EXPECT_TRUE(video->VideoReady());
    EXPECT_TRUE(AdsManager::instance().IsInterReady());
    EXPECT_TRUE(AdsManager::instance().IsBannerReady(AD_IRONSRC));
    for (int type : {AD_ADMOB, AD_APPLOVIN, AD_FACEBOOK})  // no fill by default
        EXPECT_FALSE(activity->Call<bool>("isVideoReady", int32_t{type})) << type;
}

TEST_F(AdSandboxTest, AVideoWatchedToTheEndRewardsAndClosesLikeAPhone) {
    Launch();
    StepSeconds(2);
    video->ShowADVideo("CoinsShop");
    EXPECT_TRUE(Shown("VideoLoading"));
    EXPECT_TRUE(Shown("AdScreen"));
    EXPECT_EQ(overlay->networkText->text, "ironsrc");
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    EXPECT_FALSE(Ading::instance().ading());  // the opening report arrives next frame
    Step(1);
    EXPECT_TRUE(Ading::instance().ading());
    // The reward needs 5 s of watching: about 2 are gone here, and the 3 below complete them.
    StepSeconds(2);
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    StepSeconds(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_FALSE(Shown("VideoLoading"));
    EXPECT_TRUE(Shown("AdScreen"));     // the player still has to close it
    EXPECT_FALSE(video->VideoReady());  // the shown video is used up

    PressClose();
    EXPECT_FALSE(Shown("AdScreen"));
    // The close is reported on the frame after the press. The lock holds through that report and
    // lets go only once kUnlockDelay has passed.
    Step(1);
    EXPECT_TRUE(Ading::instance().ading());
    StepSeconds(Ading::kUnlockDelay);
    EXPECT_FALSE(Ading::instance().ading());
    StepSeconds(2);
    EXPECT_TRUE(video->VideoReady());  // the next one loaded from the close
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(fails, 0);
}

// The animation is the one the build makes; it is decoded and plays only while an ad is up, from the
// ad's first frame.
TEST_F(AdSandboxTest, TheAdPlaysTheBuildsAnimationWhileItIsUp) {
    // The hook is set before Launch, so the overlay's animation reads the real file from the
    // streaming asset folder on disk.
    GifImage::readStreamingAsset = [](const std::string& name, size_t maxBytes) {
        return engine::ReadFileText(engine::FindStreamingAssetDir() / name, maxBytes);
    };
    Launch();
    StepSeconds(2);
    GifImage* animation = overlay->animation;
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->nowState, GifImage::State::None);
    EXPECT_TRUE(animation->m_gifTextureList.empty());
    EXPECT_FALSE(Shown("Animation"));
    video->ShowADVideo("CoinsShop");
    EXPECT_TRUE(Shown("Animation"));
    EXPECT_EQ(animation->nowState, GifImage::State::Playing);
    // At least two frames are needed, or the picture could not change in the check below.
    EXPECT_GE(animation->m_gifTextureList.size(), 2u);
    engine::Image* picture = animation->m_rawImage;
    auto first = picture->texture;
    ASSERT_NE(first, nullptr);
    // Long enough to leave the first frame; the check also needs the animation not to be back on
    // it by then.
    StepSeconds(0.2f);
    EXPECT_NE(picture->texture, first);
    PressClose();
    EXPECT_EQ(animation->nowState, GifImage::State::None);
    EXPECT_TRUE(animation->m_gifTextureList.empty());
    EXPECT_FALSE(Shown("Animation"));
    // The next ad decodes it again.
    Step(1);
    // Covers both waits after a close: the release of the lock and the load of the next video.
    StepSeconds(Ading::kUnlockDelay + 2);
    ASSERT_TRUE(video->VideoReady());
    video->ShowADVideo("CoinsShop");
    EXPECT_EQ(animation->nowState, GifImage::State::Playing);
    // The second ad starts from the first frame again, not from where the first ad was cut off.
    EXPECT_EQ(picture->texture, animation->m_gifTextureList.front().texture);
    GifImage::readStreamingAsset = {};
}

TEST_F(AdSandboxTest, AVideoClosedEarlyRunsNeitherCallbackAndTheOverlayGoesAtTenSeconds) {
    Launch();
    StepSeconds(2);
    video->ShowADVideo("CoinsShop");
    StepSeconds(3);
    // The close comes at 3 s, short of the 5 s that earn the reward. The checks that follow fall
    // at 8 s, with the loading overlay still up, and at 10 s, when it is gone.
    PressClose();
    StepSeconds(5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(Shown("VideoLoading"));
    StepSeconds(2);
    EXPECT_FALSE(Shown("VideoLoading"));
    EXPECT_FALSE(Ading::instance().ading());
}

TEST_F(AdSandboxTest, AShowThatFailsReportsItNextFrame) {
    AdSandboxConfig config;
    // A rate of 1 makes the show fail every time. It does not touch loading, as the video is ready
    // again at the end under the same rate.
    config.networks[AD_IRONSRC].failureRate = 1;
    Launch(config);
    StepSeconds(2);
    video->ShowADVideo("CoinsShop");
    // No failure yet means that the video was loaded and its show was tried; an unloaded one fails
    // within the call itself.
    EXPECT_EQ(fails, 0);
    EXPECT_FALSE(Shown("AdScreen"));
    Step(1);
    EXPECT_EQ(fails, 1);
    EXPECT_FALSE(Ading::instance().ading());
    StepSeconds(2);
    EXPECT_TRUE(video->VideoReady());  // a failed show loads again
}

TEST_F(AdSandboxTest, ASimulatedPlayerClosesAdsBySelfWithOrWithoutTheReward) {
    struct Case {
        float closeAfter;
        int rewards;
    };
    // The reward takes 5 s, so a close after 2 s earns nothing and a close after 6 s earns one.
    for (Case c : {Case{2, 0}, Case{6, 1}}) {
        SCOPED_TRACE(c.closeAfter);
        // Both rounds share one fixture object, so the count of the first would carry into the
        // second.
        rewards = 0;
        AdSandboxConfig config;
        config.closeAfter = c.closeAfter;
        // Without latency a single frame is enough to have the video ready.
        config.networks[AD_IRONSRC].latency = 0;
        Launch(config);
        Step(1);
        video->ShowADVideo("CoinsShop");
        StepSeconds(c.closeAfter);
        EXPECT_FALSE(Shown("AdScreen"));
        EXPECT_EQ(rewards, c.rewards);
        // Launch builds the new activity before the assignment drops the old one, so without this
        // reset two would be alive at once.
        activity.reset();
    }
}

TEST_F(AdSandboxTest, InterstitialsOpenAndCloseThroughTheHooks) {
    Launch();
    std::vector<std::string> hooks;
    AdsManager::instance().SetAdStarted([&](const std::string& n) { hooks.push_back("started " + n); });
    AdsManager::instance().SetAdFinished([&](const std::string& n) { hooks.push_back("finished " + n); });
    StepSeconds(2);
    AdsManager::instance().ShowADInter();
    EXPECT_TRUE(Shown("AdScreen"));
    EXPECT_EQ(overlay->title->text, "Interstitial");
    EXPECT_FALSE(Shown("ProgressTrack"));
    // Four times the 5 s of a rewarded video, so a countdown that closed the ad would show up
    // here.
    StepSeconds(20);  // an interstitial waits for its close
    EXPECT_TRUE(Shown("AdScreen"));
    PressClose();
    Step(1);
    // The hooks get the network's number as text, and 4 is ironSource. Comparing the whole list
    // also proves the order and that neither hook ran twice.
    EXPECT_EQ(hooks, (std::vector<std::string>{"started 4", "finished 4"}));
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(AdsManager::instance().IsInterReady());
}

TEST_F(AdSandboxTest, ABannerShowsAtTheBottomUntilRemoved) {
    Launch();
    AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
    EXPECT_FALSE(Shown("AdBanner"));  // not loaded yet
    StepSeconds(2);
    // Asked again after the load, so the test does not rely on the early request being remembered.
    AdsManager::instance().ShowADBanner(BOTTOM_Y_0);
    EXPECT_TRUE(Shown("AdBanner"));
    EXPECT_EQ(overlay->bannerText->text, "ironsrc");
    AdsManager::instance().RemoveADBanner();
    EXPECT_FALSE(Shown("AdBanner"));
}

TEST_F(AdSandboxTest, TheCountdownSpeaksTheDeviceLanguage) {
    Launch();
    // Set after Launch and before the show, so the texts must be chosen when the ad opens, not
    // fixed at launch.
    OstraLib::Common::deviceLanguage = "Chinese";
    StepSeconds(2);
    video->ShowADVideo("CoinsShop");
    EXPECT_EQ(overlay->title->text, "激励视频");
    EXPECT_EQ(Countdown(), "奖励倒计时 5 秒");
    StepSeconds(5);
    EXPECT_EQ(Countdown(), "奖励已获得");
}

}  // namespace
