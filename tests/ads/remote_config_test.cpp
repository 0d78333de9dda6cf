// The configuration service's two requests against a real server on the loopback: answers applied, the
// accepted ranges, the strict-parse stop, and every fault leaving the built-in settings in force.
#include <chrono>

#include "ad_test_support.h"
#include "ads/ad_request_timer.h"
#include "ads/application_monitor.h"
#include "ads/competitor_setup.h"
#include "ads/config_service.h"
#include "ads/configuration.h"
#include "ads/inter_timing.h"
#include "ads/vorn_ad_request.h"
#include "ads/vorn_config_request.h"
#include "engine/core/log.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace {

using namespace OstraLib;
using namespace std::chrono_literals;
using Server = LoopbackHttpServer;

// Each path is the tail that its request adds to the base address. RunRequests hands over only the
// base, so a handler registered under any other path would not be reached.
constexpr const char* kSettingsPath = "/client/configitem/lumatile/googleplay";
constexpr const char* kAdPath = "/client/versionitem/v2/lumatile/googleplay/3-3-3";

// Builds the body of a settings answer: a JSON array with one object per pair. {{"InterPeriod",
// "30"}} becomes [{"conKey":"InterPeriod","conValue":"30"}]. Numbers go out as strings too, and
// nothing is escaped, so a key or value must hold no quote or backslash. An empty list gives "[]".
std::string Items(std::initializer_list<std::pair<const char*, const char*>> items) {
    std::string out = "[";
    for (auto& [k, v] : items) {
        // Only the opening bracket is in place before the first entry (size 1), so the comma goes
        // between entries and never before the first.
        if (out.size() > 1)
            out += ",";
        out += std::string(R"({"conKey":")") + k + R"(","conValue":")" + v + R"("})";
    }
    return out + "]";
}

// Runs the two requests with short time limits and keeps every log line of the test, so a test can
// judge an answer both by the settings it changed and by what was logged about it.
class RemoteConfigTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The sink writes to the fixture's own list. It takes the lock so that a line logged on
        // another thread cannot collide with a test reading the list.
        previousLog_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(linesMutex_);
            lines_.emplace_back(line);
        });
        // With these limits a server that never answers costs well under a second, which keeps
        // each round of the fault test inside its 3 s bound.
        ConfigService::timeout = 400ms;
        ConfigService::connectTimeout = 300ms;
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so the earlier one has to be back in place
        // before the fixture is destroyed.
        engine::SetLogSink(std::move(previousLog_));
        AdsTest::TearDown();
    }

    // The keeper's ad components and both requests, against `base`; runs until both answers are in.
    void RunRequests(const std::string& base) {
        // The address is set before the request components exist, so they find it whenever they
        // first read it.
        ConfigService::commandLineAddress = base;
        engine::Engine& eng = BareEngine();
        engine::Node& keeper = eng.scene().root().CreateChild("Keeper");
        keeper.CreateChild("ApplicationMonitor").Add<ApplicationMonitor>();
        keeper.CreateChild("AdRequestTimer").Add<AdRequestTimer>();
        timing = &keeper.CreateChild("InterTiming").Add<InterTiming>();
        competitor = &keeper.CreateChild("CompetitorSetup").Add<CompetitorSetup>();
        auto& settings = keeper.CreateChild("VornConfigRequest").Add<VornConfigRequest>();
        auto& record = keeper.CreateChild("VornAdRequest").Add<VornAdRequest>();
        // The first step lets the components start their requests; the tasks are looked at only
        // after it.
        Step(1);
        // A task stays empty when no request was made, as with an empty address, so only the
        // existing ones are waited for. A failed ASSERT leaves this helper alone: the calling test
        // goes on to its own checks.
        for (auto* task : {&settings.task, &record.task}) {
            if (*task) {
                ASSERT_TRUE((*task)->WaitPosted(5s));
            }
        }
        // WaitPosted covers the arrival of an answer, not its effect. The step after it is what
        // applies the answer to the settings, so leaving it out would make the checks read the old
        // values.
        Step(1);
    }

    // Returns copies of the lines that begin with `prefix`, in the order they were logged. The
    // list covers the whole test and is never emptied, so a test with several runs has to compare
    // counts from before and after.
    std::vector<std::string> Lines(std::string_view prefix) {
        std::lock_guard lock(linesMutex_);
        std::vector<std::string> out;
        for (const std::string& line : lines_)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // Everything the two answers may change is at its built-in value.
    void ExpectDefaults() {
        // These are static settings shared by all the tests in the process. The values here have
        // to match the ones that ResetRemoteSettings restores.
        EXPECT_EQ(Configuration::InterShowPeriod, 60);
        EXPECT_EQ(AdRequestTimer::adP2CheckTime, 50);
        EXPECT_EQ(CompetitorSetup::interLoadPriority, 2);
        EXPECT_FALSE(Common::adTestOpen);
        EXPECT_FALSE(ApplicationMonitor::adsLoaded);
        EXPECT_EQ(AdsManager::instance().GetInterAmount(AD_ADMOB), 0);
        // A refused ad record must not reach the store either, or a later start could read it
        // back.
        EXPECT_FALSE(eng().store().HasKey(VornAdRequest::kSaveKey));
    }

    InterTiming* timing = nullptr;
    CompetitorSetup* competitor = nullptr;

  private:
    // Guards lines_: the sink takes it to add a line, Lines takes it to read them.
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
    // The sink that was in force before this test, handed back in TearDown.
    engine::LogSink previousLog_;
};

TEST_F(RemoteConfigTest, AGoodSettingsAnswerAndAGoodAdRecordAreApplied) {
    Server server;
    // The values differ from the built-in ones wherever a default is checked elsewhere: 30 against
    // 60 for InterPeriod, 30 against 50 for AdTimer_P2. An answer that was ignored would therefore
    // show.
    server.On(kSettingsPath, Server::Reply(200, Items({{"InterPeriod", "30"},
                                                       {"AdTimer_P2", "30"},
                                                       {"Inter_Load_Priority", "4"},
                                                       {"Video_Load_Priority", "1"},
                                                       {"AdTest", "2"},
                                                       {"shutdown", "no"},
                                                       {"TouTiao_Video", "3"}})));
    server.On(kAdPath, Server::Reply(200, R"({"v":1,"g":"x","c":"y","banners":[],)"
                                          R"("inters":[{"i":1,"n":"admob","a":30,"g":1}],"videos":[]})"));
    RunRequests(server.Url(""));
    EXPECT_EQ(Configuration::InterShowPeriod, 30);
    EXPECT_EQ(AdRequestTimer::adP2CheckTime, 30);
    // A load priority is stored as 4 minus the value sent: "4" becomes 0 here and "1" becomes 3 on
    // the next line. The default of 2 lies in the middle of that scale.
    EXPECT_EQ(CompetitorSetup::interLoadPriority, 0);
    EXPECT_EQ(CompetitorSetup::videoLoadPriority, 3);
    EXPECT_TRUE(Common::adTestOpen);
    EXPECT_EQ(VornConfigRequest::Shutdown, "no");
    EXPECT_EQ(Configuration::TouTiao_Video, 3);
    EXPECT_TRUE(ApplicationMonitor::adsLoaded);
    // AdMob gained interstitial weight: switched on and started, competing in group 1.
    EXPECT_EQ(AdsManager::instance().GetInterAmount(AD_ADMOB), 30);
    EXPECT_EQ(AdBridge::instance().IsAdEnable(AD_ADMOB), 1);
    EXPECT_FALSE(phone.CallsOf({"initAds"}).empty());
    EXPECT_TRUE(AdsManager::instance().IsInterGroupContainsAdType("1", AD_ADMOB));
    // The record is saved as it came, wrapped in an Items array, with its empty lists and its v, g
    // and c fields kept.
    EXPECT_EQ(eng().store().GetString(VornAdRequest::kSaveKey, ""),
              R"({"Items":[{"v":1,"g":"x","c":"y","banners":[],"inters":[{"i":1,"n":"admob","a":30,"g":1}],)"
              R"("videos":[]}]})");
    // Only one of the two requests reports success in this form, while both log their download,
    // hence 1 here and 2 in the next checks. Failures differ: there each request logs an error
    // line.
    EXPECT_EQ(Lines("vorn request success").size(), 1u);
    EXPECT_EQ(Lines("DownloadHandlerJson :: CompleteContent - DOWNLOAD COMPLETE!").size(), 2u);
    EXPECT_EQ(Lines("DownloadHandlerJson :: ReceiveContentLength - length ").size(), 2u);
    // Exactly one exchange per request, so neither a retry nor a second fetch took place.
    EXPECT_EQ(server.requests(), 2);
}

// An empty list is a valid answer, unlike a fault: nothing is set, yet processing reaches its end
// and marks the ads as loaded. That is why ExpectDefaults, which wants adsLoaded false, does not
// fit here.
TEST_F(RemoteConfigTest, AnEmptySettingsListChangesNothingButStillStartsThePreload) {
    Server server;
    server.On(kSettingsPath, Server::Reply(200, "[]"));
    RunRequests(server.Url(""));
    EXPECT_EQ(Configuration::InterShowPeriod, 60);
    EXPECT_EQ(AdRequestTimer::adP2CheckTime, 50);
    EXPECT_TRUE(ApplicationMonitor::adsLoaded);
}

TEST_F(RemoteConfigTest, WithoutAnAddressNoRequestIsMadeAndOneLineSaysSo) {
    // With an empty base neither request gets a task, so the run has nothing to wait for. The two
    // requests share a single log line between them.
    RunRequests("");
    EXPECT_EQ(Lines("--config service: no address set").size(), 1u);
    ExpectDefaults();
}

TEST_F(RemoteConfigTest, TheAddressComesFromTheSettingWhenNoneIsGiven) {
    Server server;
    server.On(kSettingsPath, Server::Reply(200, Items({{"InterPeriod", "45"}})));
    // The address from the command line is static and would stand in the way of the stored one, so
    // it is emptied first.
    ConfigService::commandLineAddress.clear();
    engine::Engine& eng = BareEngine();
    // The stored address ends in a slash and the request's path starts with one. The request still
    // has to arrive at kSettingsPath, so the join must not double the slash.
    eng.store().SetString(ConfigService::kAddressKey, server.Url("/"));
    auto& settings = eng.scene().root().CreateChild("VornConfigRequest").Add<VornConfigRequest>();
    Step(1);
    // The later lines go through the task, so a missing one has to end the test here.
    ASSERT_TRUE(settings.task);
    ASSERT_TRUE(settings.task->WaitPosted(5s));
    Step(1);
    EXPECT_EQ(Configuration::InterShowPeriod, 45);
}

// One way an answer can go wrong, played against both requests in a single round.
struct Fault {
    const char* name;
    Server::Handler handler;         // null: nothing listens
    // Used by the case with two JSON values. Each answer there begins with a value that would be
    // good for its own request, so a parser that took the first value and ignored the rest would
    // change a setting or a weight and be noticed.
    Server::Handler adHandler = {};  // the ad record's answer when it differs
};

TEST_F(RemoteConfigTest, EveryFaultLeavesTheDefaultsAndIsLoggedInOneLine) {
    // Ten times 1,048,576 spaces between two brackets. That is valid JSON for an empty list, so
    // its size is the only ground for refusing it. The string lives outside the table because a
    // handler refers to it for the whole loop.
    std::string big = "[" + std::string(10u << 20, ' ') + "]";
    // Several bodies would be accepted if the fault beside them were overlooked: the HTTP 500
    // answer carries a correct InterPeriod of 30, and the deeply nested ones close every bracket
    // they open. Each case thus tests its own fault and not a malformed body.
    std::vector<Fault> faults = {
        {"server down", nullptr},
        {"never answers", [](Server::Exchange& ex) { ex.Hold(); }},
        {"headers then stall",
         [](Server::Exchange& ex) {
             // Promises 500 bytes and sends 11. The connection and the headers are fine, so only
             // the limit on the whole request can end the wait.
             ex.Send("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n[{\"conKey\":");
             ex.Hold();
         }},
        {"HTTP 500", Server::Reply(500, Items({{"InterPeriod", "30"}}))},
        {"not JSON", Server::Reply(200, "<html>InterPeriod</html>")},
        {"10 MiB body",
         [&big](Server::Exchange& ex) {
             // No Content-Length is sent, so the size cannot be learned from the headers; the
             // limit has to act on the bytes as they come in.
             ex.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
             ex.Send(big);
         }},
        {"redirect to file", Server::RedirectTo("file:///etc/passwd")},
        {"redirect loop", Server::RedirectTo(kSettingsPath)},
        {"invalid UTF-8", Server::Reply(200, "[{\"conKey\":\"InterPeriod\",\"conValue\":\"3\xff\"}]")},
        {"nested 60,000 deep", Server::Reply(200, std::string(60000, '[') + std::string(60000, ']'))},
        {"objects nested 60,000 deep", Server::Reply(200,
                                                     [] {
                                                         // Puts 60,000 objects inside one another around a
                                                         // single 1. A parser that calls itself for each
                                                         // level could run out of stack on it.
                                                         std::string deep;
                                                         for (int i = 0; i < 60000; ++i)
                                                             deep += "{\"a\":";
                                                         return deep + "1" + std::string(60000, '}');
                                                     }())},
        {"two JSON values in one answer",
         Server::Reply(200, Items({{"InterPeriod", "30"}}) + ", \"more\": 1"),
         Server::Reply(200, R"({"inters":[{"i":1,"n":"admob","a":30,"g":1}]},{"inters":[]})")},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Made anew in each round, so no handler of an earlier fault is left. It stays empty for
        // the "server down" case, where the base points at a port with no listener.
        std::optional<Server> server;
        std::string base = "http://127.0.0.1:" + std::to_string(Server::ClosedPort());
        if (fault.handler) {
            server.emplace();
            server->On(kSettingsPath, fault.handler);
            server->On(kAdPath, fault.adHandler ? fault.adHandler : fault.handler);
            base = server->Url("");
        }
        // Error lines pile up over the rounds. The third fault starts with 4 of them and must end
        // with 6.
        size_t before = Lines("vorn request error ").size();
        auto started = std::chrono::steady_clock::now();
        RunRequests(base);
        // RunRequests alone would put up with almost 5 s per request, so this check is what proves
        // that the short limits took effect.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
        std::vector<std::string> errors = Lines("vorn request error ");
        // An ASSERT, because the loop below indexes the lines added since `before`.
        ASSERT_EQ(errors.size(), before + 2);  // one line per request
        for (size_t i = before; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].find('\n'), std::string::npos);
        // Counts over all the rounds so far: no fault may ever be reported as a success.
        EXPECT_TRUE(Lines("vorn request success").empty());
        ExpectDefaults();
        // The EXPECT checks let the loop go on after a failure. Putting everything back keeps one
        // bad round from spoiling the next.
        ApplicationMonitor::adsLoaded = false;
        ResetRemoteSettings();
        // Set again after the reset, so that the next round surely runs under the short limits.
        ConfigService::timeout = 400ms;
        ConfigService::connectTimeout = 300ms;
    }
}

// The bound of 300 ms lies below the request's 400 ms limit, so a step that waited for the answer
// would break it. Thirty frames stand for half a second of play, but they run here as fast as they
// can.
TEST_F(RemoteConfigTest, ARequestWaitingForItsAnswerHoldsUpNoFrame) {
    Server server;
    server.On(kSettingsPath, [](Server::Exchange& ex) { ex.Hold(); });
    ConfigService::commandLineAddress = server.Url("");
    engine::Engine& eng = BareEngine();
    auto& settings = eng.scene().root().CreateChild("VornConfigRequest").Add<VornConfigRequest>();
    auto started = std::chrono::steady_clock::now();
    Step(30);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 300ms);
    ASSERT_TRUE(settings.task);
    // The request is still under way, since less time has passed than its limit allows. A request
    // that had failed early would also hold up no frame, and this check rules that out.
    EXPECT_FALSE(settings.task->done());
}

// The settings one at a time: what each value does to its setting.
struct SettingCase {
    const char* key;
    const char* value;
    // A function and not a value, since the setting has to be read after the item was processed
    // and not when the table is built.
    std::function<int()> read;
    int expected;
};

TEST_F(RemoteConfigTest, AcceptedRangesOfTheSettings) {
    engine::Engine& eng = BareEngine();
    eng.scene().root().CreateChild("CompetitorSetup").Add<CompetitorSetup>();
    auto p2 = [] { return AdRequestTimer::adP2CheckTime; };
    auto inter = [] { return CompetitorSetup::interLoadPriority; };
    auto video = [] { return CompetitorSetup::videoLoadPriority; };
    auto toutiao = [] { return Configuration::TouTiao_Inter; };
    // The period is a fraction but the table compares integers, so it is read in tenths: 12.5
    // becomes 125 and the default 60 becomes 600.
    auto period = [] { return static_cast<int>(Configuration::InterShowPeriod * 10); };
    auto test = [] { return Common::adTestOpen ? 1 : 0; };
    // Each range is tried on its edges and just beyond: AdTimer_P2 takes 30 and 120 and keeps its
    // 50 for 29 and 121. The priorities take 1 to 4 and TouTiao_Inter at most 4. "nan" and "inf"
    // do parse as numbers, so it is the range check that has to refuse them.
    std::vector<SettingCase> cases = {
        {"AdTimer_P2", "29", p2, 50},
        {"AdTimer_P2", "121", p2, 50},
        {"AdTimer_P2", "30", p2, 30},
        {"AdTimer_P2", "120", p2, 120},
        {"AdTimer_P2", "x", p2, 50},
        {"Inter_Load_Priority", "4", inter, 0},
        {"Inter_Load_Priority", "1", inter, 3},
        {"Inter_Load_Priority", "0", inter, 2},
        {"Inter_Load_Priority", "5", inter, 2},
        {"Video_Load_Priority", "3", video, 1},
        {"TouTiao_Inter", "4", toutiao, 4},
        {"TouTiao_Inter", "5", toutiao, 1},
        {"InterPeriod", "30", period, 300},
        {"InterPeriod", "12.5", period, 125},
        {"AdTest", "0", test, 0},
        {"AdTest", "2", test, 1},
        {"interperiod", "30", period, 600},  // keys compare case-sensitively
        {"InterPeriod", "-5", period, 600},
        {"InterPeriod", "nan", period, 600},
        {"InterPeriod", "inf", period, 600},
        {"InterPeriod", "1e9", period, 600},
        {"InterPeriod", "0", period, 0},
        {"InterPeriod", "3600", period, 36000},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The settings are static, so a value accepted in an earlier row would otherwise pass for
        // the default in a later one.
        ResetRemoteSettings();
        // True also for a refused value or an unknown key. False is kept for a strict value that
        // does not parse.
        EXPECT_TRUE(VornConfigRequest::ProcessItemData({{c.key, c.value}}));
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(RemoteConfigTest, AValueOutOfItsRangeIsRefusedWithAReasonAndTheRestStillApplies) {
    LogCapture log;
    // AdTimer_P2 comes last on purpose: it takes effect only if the three refusals before it did
    // not end the processing.
    EXPECT_TRUE(VornConfigRequest::ProcessItemData(
        {{"InterPeriod", "-5"}, {"AdTimer_P1", "500"}, {"TouTiao_Video", "9"}, {"AdTimer_P2", "30"}}));
    EXPECT_EQ(Configuration::InterShowPeriod, 60);
    EXPECT_EQ(AdRequestTimer::adP2CheckTime, 30);
    EXPECT_EQ(log.Count("--config InterPeriod: \"-5\" is outside 0..3600; the setting stays"), 1);
    EXPECT_EQ(log.Count("--config AdTimer_P1: 500 is outside 30..120; the setting stays"), 1);
    EXPECT_EQ(log.Count("--config TouTiao_Video: 9 is outside 0..4; the setting stays"), 1);
    // A priority that is no integer is merely skipped, whereas InterPeriod, AdTest and AdTimeStore
    // stop the list when they do not parse.
    EXPECT_TRUE(VornConfigRequest::ProcessItemData({{"Inter_Load_Priority", "first"}}));
    EXPECT_EQ(log.Count("--config Inter_Load_Priority: \"first\" is not an integer; the setting stays"), 1);
}

TEST_F(RemoteConfigTest, AdRecordEntriesOutOfTheirRangesAreLeftOutWithAReason) {
    Server server;
    server.On(kSettingsPath, Server::Reply(200, "[]"));
    // 4294967300 is 2^32 + 4. Cut down to 32 bits it would be 4, ironSource's own number, and the
    // weight of 5 would land in a real slot. Only the last entry, upltv, has every field in range.
    server.On(kAdPath, Server::Reply(200, R"({"inters":[{"i":4294967300,"n":"ironsrc","a":5,"g":1},)"
                                          R"({"i":1,"n":"admob","a":2147483647,"g":1},)"
                                          R"({"i":7,"n":"facebook","a":-3,"g":1},)"
                                          R"({"i":3,"n":"applovin","a":40,"g":5000},)"
                                          R"({"i":11,"n":"applovin","a":40,"g":1},)"
                                          R"({"i":9,"n":"upltv","a":20,"g":1}]})"));
    RunRequests(server.Url(""));
    AdsManager& ads = AdsManager::instance();
    // Still the built-in weight, not the 5 from the refused entry.
    EXPECT_EQ(ads.GetInterAmount(AD_IRONSRC), 100);
    EXPECT_EQ(ads.GetInterAmount(AD_ADMOB), 0);
    EXPECT_EQ(ads.GetInterAmount(AD_FACEBOOK), 0);
    EXPECT_EQ(ads.GetInterAmount(AD_APPLOVIN), 0);
    EXPECT_EQ(ads.GetInterAmount(AD_UPLTV), 20);
    std::vector<std::string> refused = Lines("--ad record: ");
    // Five of the six entries are refused, each with its own line in the order of the record. An
    // ASSERT, because the lines are indexed next.
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused[0],
              "--ad record: inters entry 0 (ironsrc): i is past int; left out, its slot keeps what it holds");
    EXPECT_EQ(
        refused[1],
        "--ad record: inters entry 1 (admob): a 2147483647 is outside 0..1000000; left out, its slot keeps "
        "what it holds");
}

TEST_F(RemoteConfigTest, AStrictValueThatDoesNotParseStopsTheRestAndThePreloadCall) {
    Server server;
    server.On(
        kSettingsPath,
        Server::Reply(200, Items({{"AdTimer_P1", "30"}, {"InterPeriod", "soon"}, {"AdTimer_P2", "30"}})));
    RunRequests(server.Url(""));
    // The item ahead of the bad one keeps its effect: processing stops at "soon" but takes nothing
    // back. AdTimer_P2 comes after it and is never reached.
    EXPECT_EQ(AdRequestTimer::adP1CheckTime, 30);
    EXPECT_EQ(AdRequestTimer::adP2CheckTime, 50);
    EXPECT_FALSE(ApplicationMonitor::adsLoaded);
    // "1.5" is a number but not an integer, and these two keys are as strict about that as
    // InterPeriod is about "soon".
    for (const char* key : {"AdTest", "AdTimeStore"}) {
        ResetRemoteSettings();
        EXPECT_FALSE(VornConfigRequest::ProcessItemData({{key, "1.5"}, {"AdTimer_P2", "30"}})) << key;
        EXPECT_EQ(AdRequestTimer::adP2CheckTime, 50);
    }
}

TEST_F(RemoteConfigTest, TheSavedClockAddsToTheRunningOneWithAdTimeStore) {
    engine::Engine& eng = BareEngine();
    // Stored before the component is added, so that the saved value is there when the component
    // starts.
    eng.store().SetFloat(InterTiming::COUNT_TIME, 45);
    auto& inter = eng.scene().root().CreateChild("InterTiming").Add<InterTiming>();
    Step(1);
    EXPECT_TRUE(VornConfigRequest::ProcessItemData({{"AdTimeStore", "0"}}));
    EXPECT_LT(inter.GetCurrTime(), 1);
    EXPECT_TRUE(VornConfigRequest::ProcessItemData({{"AdTimeStore", "1"}}));
    // One frame has passed, 1/60 s or about 0.0167, and the saved 45 is added to it. The tolerance
    // of 0.001 is small enough to tell this sum from a clock that was simply set to 45.
    EXPECT_NEAR(inter.GetCurrTime(), 45 + 1 / 60.0f, 1e-3);
}

TEST_F(RemoteConfigTest, TheTestFetchAppliesItsRecordAndTellsThePlayer) {
    Server server;
    server.On(kSettingsPath, Server::Reply(200, "[]"));
    server.On(kAdPath, Server::Reply(200, R"({"inters":[]})"));
    // The test fetch has a path of its own, without the version at the end. Its record differs
    // from the start-up one, so the weight of 50 below can only come from here.
    server.On("/client/versionitemTest/lumatile/googleplay",
              Server::Reply(200, R"({"videos":[{"i":7,"n":"facebook","a":50,"g":2}]})"));
    std::vector<std::string> tips;
    VornAdRequest::showTip = [&tips](std::string_view t) { tips.emplace_back(t); };
    RunRequests(server.Url(""));
    EXPECT_TRUE(tips.empty());  // the start-up fetch tells nobody
    ASSERT_TRUE(VornAdRequest::instance);
    VornAdRequest::instance->GetAdConfigTest();
    ASSERT_TRUE(VornAdRequest::instance->task->WaitPosted(5s));
    Step(1);
    EXPECT_EQ(tips, std::vector<std::string>{"success"});
    EXPECT_EQ(AdsManager::instance().VideoVersionAds()[AD_FACEBOOK].a, 50);
    // Three requests have gone out by now, but only one line names an address in this form.
    EXPECT_EQ(Lines("--url vorn request ").size(), 1u);
    // The callback is static and refers to the local `tips`, so it must be gone before the test
    // returns.
    VornAdRequest::showTip = nullptr;
}

}  // namespace
