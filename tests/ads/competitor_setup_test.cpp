// The direct units' tiers: which loads first, the refill order, readiness and the remote priorities.
#include "ads/competitor_setup.h"
#include "ad_test_support.h"
#include "ads/vorn_config_request.h"

namespace {

using namespace OstraLib;

class CompetitorSetupTest : public AdsTest {
  protected:
    CompetitorSetup& MakeSetup() {
        engine::Engine& eng = BareEngine();
        Enable(AD_COMPETITOR, true);
        auto& setup = eng.scene().root().CreateChild("CompetitorSetup").Add<CompetitorSetup>();
        setup.Init();
        return setup;
    }
};

TEST_F(CompetitorSetupTest, TheFirstLoadTakesLowThenRefillsLowMidHighAsEachBecomesReady) {
    CompetitorSetup& setup = MakeSetup();
    setup.LoadInter();
    EXPECT_EQ(setup.loadLog, "L");
    setup.LoadInter();  // LOW not ready yet: asked again
    EXPECT_EQ(setup.loadLog, "LL");
    setup.fbAds3->isInterLoaded = true;
    setup.LoadInter();
    setup.fbAds2->isInterLoaded = true;
    setup.LoadInter();
    setup.fbAds1->isInterLoaded = true;
    setup.LoadInter();  // all ready: nothing
    EXPECT_EQ(setup.loadLog, "LLMH");
    EXPECT_TRUE(setup.InterReady());
    EXPECT_FALSE(setup.VideoReady());
}

TEST_F(CompetitorSetupTest, RemotePrioritiesFourAndOneChooseHighAndNothingForTheFirstLoad) {
    CompetitorSetup& setup = MakeSetup();
    VornConfigRequest::ProcessItemData({{"Inter_Load_Priority", "4"}, {"Video_Load_Priority", "1"}});
    EXPECT_EQ(CompetitorSetup::interLoadPriority, 0);
    EXPECT_EQ(CompetitorSetup::videoLoadPriority, 3);
    setup.LoadInter();
    EXPECT_EQ(setup.loadLog, "H");
    setup.loadLog.clear();
    setup.LoadVideo();  // priority 3: the first load loads nothing
    EXPECT_EQ(setup.loadLog, "");
    setup.LoadVideo();  // then refills from LOW
    EXPECT_EQ(setup.loadLog, "L");
}

TEST_F(CompetitorSetupTest, ReadinessByIndexAndTierNeedsACompleteTier) {
    CompetitorSetup& setup = MakeSetup();
    setup.fbAds2->isVideoLoaded = true;
    EXPECT_TRUE(setup.FBVideoReady(2));
    for (int index : {0, 4, -1})
        EXPECT_FALSE(setup.FBInterReady(index) || setup.FBVideoReady(index)) << index;
    EXPECT_TRUE(setup.VideoMidReady());
    setup.amAds2.reset();  // a tier without its AdMob unit is not complete
    EXPECT_FALSE(setup.VideoMidReady());
    EXPECT_FALSE(setup.AdmobInterReady(1));
}

TEST_F(CompetitorSetupTest, SwitchedOffOrWithoutAnInstanceNothingIsMadeAndPrioritiesAreDropped) {
    engine::Engine& eng = BareEngine();
    VornConfigRequest::ProcessItemData({{"Inter_Load_Priority", "4"}});
    EXPECT_EQ(CompetitorSetup::interLoadPriority, 2);  // no instance in the scene
    auto& setup = eng.scene().root().CreateChild("CompetitorSetup").Add<CompetitorSetup>();
    setup.Init();  // AD_COMPETITOR is off by default
    EXPECT_FALSE(CompetitorSetup::isSetup);
    EXPECT_EQ(setup.fbAds1, nullptr);
}

}  // namespace
