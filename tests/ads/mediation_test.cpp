// Banner and interstitial mediation: the weighted draw inside a group, the order of the groups, weights of
// 0, the enable table in front of the bridges, remote records and what reaches the phone.
#include <map>

#include "ad_test_support.h"
#include "ads/ad_draw.h"

namespace {

using namespace OstraLib;

// Checks how AdsManager chooses a network and what the phone then hears. GenInter takes the groups
// in key order, draws by weight among the ready networks of one group, and goes on to the next
// when that yields AD_NONE. ShowADInter passes the choice to the phone and reports the show.
// Readiness comes from the fake phone, for some networks only after the enable table has agreed.
// Weights and groups sit in named slots, and GenVersionAdGroup has to follow a change made with
// SetInterValue.
class MediationTest : public AdsTest {
  protected:
    // AdsTest resets the singleton by assigning to it in place, so this reference, bound before
    // SetUp runs, stays good.
    AdsManager& ads = AdsManager::instance();

    void InterReady(int type) { phone.ready.insert({"isInterReady", type}); }
    void SetInter(int type, int weight, int group) {
        ads.SetInterValue(type, std::string(AD_NAME[static_cast<size_t>(type)]), weight, group);
        ads.GenVersionAdGroup();
    }
    // How often each network is drawn in `draws` interstitial choices.
    std::map<int, int> Draws(int draws) {
        // AD_NONE gets an entry like a network, so draws that found nothing make the networks'
        // total fall short.
        std::map<int, int> seen;
        for (int i = 0; i < draws; ++i)
            ++seen[ads.GenInter()];
        return seen;
    }
};

// Spans follow the order of `kept`, not that of `group`. With admob 50 and ironSource 100, r from
// 0 to 49 falls to admob and 50 to 149 to ironSource; with the two swapped, ironSource owns 0 to
// 99 and admob starts at 100. A weight of 0 has an empty span, so r = 0 passes over upltv to
// ironSource, and gives AD_NONE when upltv stands alone.
TEST(WeightedPickTest, EachNetworkOwnsTheSpanOfItsWeightInListOrder) {
    const std::vector<VersionAd> group = {
        {AD_ADMOB, "admob", 50, 1}, {AD_IRONSRC, "ironsrc", 100, 1}, {AD_UPLTV, "upltv", 0, 1}};
    struct Case {
        std::vector<int> kept;
        int r;
        int chosen;
    };
    const Case cases[] = {
        {{AD_ADMOB, AD_IRONSRC}, 0, AD_ADMOB},
        {{AD_ADMOB, AD_IRONSRC}, 49, AD_ADMOB},
        {{AD_ADMOB, AD_IRONSRC}, 50, AD_IRONSRC},
        {{AD_ADMOB, AD_IRONSRC}, 149, AD_IRONSRC},
        {{AD_IRONSRC, AD_ADMOB}, 0, AD_IRONSRC},
        {{AD_IRONSRC, AD_ADMOB}, 100, AD_ADMOB},
        {{AD_UPLTV}, 0, AD_NONE},
        {{}, 0, AD_NONE},
        {{AD_UPLTV, AD_IRONSRC}, 0, AD_IRONSRC},
        {{AD_FACEBOOK}, 0, AD_NONE},  // not in the list: weight 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickByWeight(c.kept, group, c.r), c.chosen) << "r = " << c.r;
}

TEST_F(MediationTest, BeforeAnyRecordOnlyIronSourceIsDrawnAndOnlyWhenReady) {
    // The other networks are made ready and switched on, so it is their weight of 0 that keeps
    // them out.
    for (int type = 0; type < AD_NUM; ++type) {
        if (type != AD_IRONSRC)
            InterReady(type);
        Enable(type, true);
    }
    EXPECT_EQ(ads.GenInter(), AD_NONE);
    EXPECT_FALSE(ads.IsInterReady());
    InterReady(AD_IRONSRC);
    EXPECT_EQ(ads.GenInter(), AD_IRONSRC);
    EXPECT_TRUE(ads.IsInterReady());
}

TEST_F(MediationTest, InsideAGroupNetworksAreDrawnInProportionToTheirWeights) {
    BareEngine(12345);
    SetInter(AD_ADMOB, 50, 1);
    InterReady(AD_ADMOB);
    InterReady(AD_IRONSRC);
    std::map<int, int> seen = Draws(3000);
    EXPECT_EQ(seen[AD_ADMOB] + seen[AD_IRONSRC], 3000);
    // The expected share is 50 / (50 + 100). Over 3000 draws one standard deviation is about
    // 0.009, so 0.03 leaves room for chance, and the fixed seed makes the result repeatable.
    EXPECT_NEAR(seen[AD_ADMOB] / 3000.0, 1.0 / 3, 0.03);
}

TEST_F(MediationTest, AReadyNetworkOfWeightZeroIsNeverDrawn) {
    BareEngine();
    SetInter(AD_ADMOB, 0, 1);
    SetInter(AD_FACEBOOK, 1, 1);
    InterReady(AD_ADMOB);
    InterReady(AD_IRONSRC);
    InterReady(AD_FACEBOOK);
    std::map<int, int> seen = Draws(2000);
    // Checked with count, because operator[] would insert the missing key. Facebook can expect
    // about 20 of the 2000 draws, 1 in 101.
    EXPECT_EQ(seen.count(AD_ADMOB), 0u);
    EXPECT_GT(seen[AD_FACEBOOK], 0);  // even weight 1 of 101 gets its turn
    EXPECT_EQ(seen[AD_FACEBOOK] + seen[AD_IRONSRC], 2000);
}

TEST_F(MediationTest, AGroupWhoseReadyNetworksWeighNothingPassesToTheNextGroup) {
    BareEngine();
    SetInter(AD_VUNGLE, 10, 2);
    InterReady(AD_ADMOB);  // group 1, weight 0; ironSource (100) is not ready
    InterReady(AD_VUNGLE);
    // A group with a ready network but no weight gives AD_NONE rather than falling back on that
    // network, and GenInter takes this as the sign to go on.
    EXPECT_EQ(ads.GenInterSub(ads.GetInterVersionAdsGroup("1")), AD_NONE);
    EXPECT_EQ(ads.GenInter(), AD_VUNGLE);
}

TEST_F(MediationTest, GroupsAreTriedInTextOrderSoTenComesBeforeTwo) {
    BareEngine();
    SetInter(AD_IRONSRC, 0, 1);
    SetInter(AD_CHARTBOOST, 10, 2);
    SetInter(AD_VUNGLE, 10, 10);
    InterReady(AD_CHARTBOOST);
    InterReady(AD_VUNGLE);
    std::vector<std::string> keys;
    for (const auto& [key, items] : ads.interDict)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "10", "2", "3", "4"}));
    // Both networks are ready with a weight of 10, so in one group they would share the draws.
    // Being in separate groups, the one in "10" takes all 50 and group "2" is not reached.
    EXPECT_EQ(Draws(50), (std::map<int, int>{{AD_VUNGLE, 50}}));
    // Groups other than 1 to 4 are "the others", in key order.
    std::vector<VersionAd> others = ads.GetInterVersionAdsOthers();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].i, AD_VUNGLE);
}

TEST_F(MediationTest, SwitchedOffNetworksAreNotReadyThroughGuardedBridgesOnly) {
    struct Case {
        int type;
        bool guarded;
    };
    const Case cases[] = {{AD_IRONSRC, true},
                          {AD_CHARTBOOST, true},
                          {AD_VUNGLE, false},
                          {AD_ADMOB, false},
                          {AD_FACEBOOK, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(AD_NAME[static_cast<size_t>(c.type)]);
        InterReady(c.type);
        Enable(c.type, false);
        // Emptied for each case, so an empty list after the question shows that the enable table
        // answered without the phone.
        phone.calls.clear();
        EXPECT_EQ(ads.IsInterReady(c.type), !c.guarded);
        // A guarded bridge does not even ask the phone.
        EXPECT_EQ(phone.calls.empty(), c.guarded);
        Enable(c.type, true);
        EXPECT_TRUE(ads.IsInterReady(c.type));
    }
    // Switched off and ready: not drawn, though it has the weight.
    BareEngine();
    Enable(AD_IRONSRC, false);
    EXPECT_EQ(ads.GenInter(), AD_NONE);
    ads.ShowADInter();
    EXPECT_TRUE(phone.CallsOf({"showInter"}).empty());
}

TEST_F(MediationTest, AnInterstitialShowsOnTheDrawnNetworkAndIsReported) {
    InterReady(AD_IRONSRC);
    ads.ShowADInter();
    EXPECT_EQ(phone.CallsOf({"showInter"}), (std::vector<std::string>{"showInter(4)"}));
    EXPECT_EQ(ads.currInter, AD_IRONSRC);
    EXPECT_EQ(ads.currInterName, "IR");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "show_inter");
    EXPECT_EQ(events[0].values.at("ad_name"), "AD_IRONSRC1.0.0_3");

    // Nothing ready: nothing shown, nothing reported, the tag of the last show stays.
    phone.ready.clear();
    phone.calls.clear();
    ads.ShowADInter();
    EXPECT_TRUE(phone.CallsOf({"showInter"}).empty());
    // currInter takes the result of the latest draw, even an empty one, so it cannot tell which
    // network showed last.
    EXPECT_EQ(ads.currInter, AD_NONE);
    EXPECT_EQ(ads.currInterName, "IR");
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MediationTest, BannersReachThePhoneOnlyThroughIronSource) {
    ads.ShowADBanner(BOTTOM_Y_15);
    EXPECT_EQ(ads.currBanner, AD_NONE);
    EXPECT_TRUE(phone.CallsOf({"showBanner", "removeBanner"}).empty());

    phone.ready.insert({"isBannerReady", AD_IRONSRC});
    ads.ShowADBanner(BOTTOM_Y_0);
    EXPECT_EQ(ads.currBanner, AD_IRONSRC);
    // The call names the network but not the position given to ShowADBanner. The removal below
    // goes to the same network.
    EXPECT_EQ(phone.CallsOf({"showBanner", "removeBanner"}), (std::vector<std::string>{"showBanner(4)"}));

    phone.calls.clear();
    ads.RemoveADBanner();
    EXPECT_EQ(phone.CallsOf({"showBanner", "removeBanner"}), (std::vector<std::string>{"removeBanner(4)"}));
}

TEST_F(MediationTest, ARemoteRecordRewritesTheNamedSlotsAndSwitchesOnNetworksThatGainInterstitials) {
    AdItem record;
    // Entries find their slot by name, not by number: the second has a valid type and a weight of
    // 90 but is dropped because no slot bears its name.
    record.inters = {{AD_FACEBOOK, "facebook", 20, 1}, {AD_ADMOB, "nosuchnetwork", 90, 1}};
    record.banners = {{AD_ADMOB, "admob", 40, 1}};
    record.videos = {{AD_VUNGLE, "vungle", 30, 2}};
    ads.SetAdValue({record});

    EXPECT_EQ(ads.GetInterAmount(AD_FACEBOOK), 20);
    EXPECT_EQ(ads.GetGroupByAdType(AD_FACEBOOK), 1);
    EXPECT_EQ(ads.GetInterAmount(AD_ADMOB), 0);  // the unknown name changed nothing
    EXPECT_TRUE(ads.IsInterGroupContainsAdType("1", AD_FACEBOOK));
    EXPECT_FALSE(ads.IsInterGroupContainsAdType("4", AD_FACEBOOK));
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_FACEBOOK), 1);
    // Gaining interstitial weight also starts the network at once, without waiting for InitAd.
    EXPECT_EQ(phone.CallsOf({"initAds"}), (std::vector<std::string>{"initAds(7)"}));
    // Banner and video weights switch nothing on.
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_ADMOB), 0);
    EXPECT_EQ(ads.GetBannerAmount(AD_ADMOB), 40);

    // A second record lands on top of the first.
    AdItem second;
    second.inters = {{AD_IRONSRC, "ironsrc", 0, 3}};
    ads.SetAdValue({second});
    EXPECT_EQ(ads.GetInterAmount(AD_FACEBOOK), 20);
    // The group moves along with the weight: ironSource now sits in group 3, where a weight of 0
    // keeps the group from counting as ready.
    EXPECT_EQ(ads.GetGroupByAdType(AD_IRONSRC), 3);
    InterReady(AD_IRONSRC);
    InterReady(AD_FACEBOOK);
    EXPECT_FALSE(ads.IsInterGroupReady("3"));  // ironSource is ready but weighs nothing now
    EXPECT_TRUE(ads.IsInterGroupReady("1"));
}

TEST_F(MediationTest, ASlotNamedForOneNetworkActsForTheNetworkItsEntryGives) {
    BareEngine();
    // The ironSource slot now stands for Vungle: Vungle's readiness and show decide.
    ads.SetInterValue(AD_VUNGLE, "ironsrc", 100, 1);
    ads.GenVersionAdGroup();
    InterReady(AD_IRONSRC);
    EXPECT_EQ(ads.GenInter(), AD_NONE);
    InterReady(AD_VUNGLE);
    ads.ShowADInter();
    EXPECT_EQ(phone.CallsOf({"showInter"}), (std::vector<std::string>{"showInter(5)"}));
}

TEST_F(MediationTest, StartUpStartsEverySwitchedOnNetworkThatHasAStart) {
    // The table already has three networks with a start-up call switched on; this adds the fourth
    // of the calls expected below.
    Enable(AD_ADMOB, true);
    Enable(AD_APPLOVIN, true);  // switched on, but it has no start-up call
    ads.InitAd();
    EXPECT_EQ(phone.CallsOf({"initAds"}),
              (std::vector<std::string>{"initAds(1)", "initAds(2)", "initAds(4)", "initAds(5)"}));
}

}  // namespace
