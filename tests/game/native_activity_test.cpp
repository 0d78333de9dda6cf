// The phone bridge: calls by name with typed arguments, answers, the registry, and the desktop stand-in
// (its log line, the view shake of a vibration, ad readiness and callbacks delivered on the main thread).
#include <gtest/gtest.h>

#include <cmath>

#include <thread>

#include "ads/native_activity.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "platform/desktop_activity.h"
#include "support/game_fixture.h"

namespace {

using OstraLib::NativeActivity;
using OstraLib::NativeArg;
using OstraLib::NativeResult;
using OstraLib::PluginCallback;
using OstraLib::PluginEvent;
using StringMap = std::map<std::string, std::string>;

// Records every call and answers what the test set for the method.
class RecordingActivity : public NativeActivity {
  public:
    // Holds its own copies of the name and the arguments, so a test can inspect them after the
    // call has returned.
    struct Made {
        std::string method;
        std::vector<NativeArg> args;
    };
    std::vector<Made> calls;
    std::map<std::string, NativeResult> answers;

  protected:
    // Call turns its typed arguments into a NativeArg list and ends up here. The name arrives as a
    // view, so it is copied before it is stored.
    NativeResult Invoke(std::string_view method, std::vector<NativeArg> args) override {
        calls.push_back({std::string(method), std::move(args)});
        auto it = answers.find(std::string(method));
        // The lookup goes by method name alone, whatever the arguments. A method without an entry
        // gives an empty result, which Call<bool> reads as false.
        return it == answers.end() ? NativeResult{} : it->second;
    }
};

class RecordingCallback : public PluginCallback {
  public:
    struct Heard {
        std::string method;
        int network;
        std::string message;
        std::thread::id thread;
        // Lets a test compare the whole list of reports at once, thread included.
        friend bool operator==(const Heard&, const Heard&) = default;
    };
    std::vector<Heard> heard;

    void onOpened(int n, const std::string& m) override { Add("onOpened", n, m); }
    void onClosed(int n, const std::string& m) override { Add("onClosed", n, m); }
    void onRewarded(int n, const std::string& m) override { Add("onRewarded", n, m); }
    void onFailed(int n, const std::string& m) override { Add("onFailed", n, m); }

  private:
    void Add(const char* method, int n, const std::string& m) {
        // The thread is read inside the callback, so it is the one that delivers the report, not
        // the one that made it.
        heard.push_back({method, n, m, std::this_thread::get_id()});
    }
};

TEST(NativeActivityTest, VibrationIsCalledWithALongArrayAndAnInt) {
    RecordingActivity phone;
    phone.Call("StartShock", std::vector<int64_t>{1, 20}, int32_t{-1});
    ASSERT_EQ(phone.calls.size(), 1u);
    EXPECT_EQ(phone.calls[0].method, "StartShock");
    ASSERT_EQ(phone.calls[0].args.size(), 2u);
    EXPECT_EQ(phone.calls[0].args[0], NativeArg(std::vector<int64_t>{1, 20}));
    EXPECT_EQ(phone.calls[0].args[1], NativeArg(int32_t{-1}));  // an int, not a long
}

TEST(NativeActivityTest, EveryArgumentKeepsTheTypeThePhoneExpects) {
    RecordingActivity phone;
    RecordingCallback callback;
    std::string unitId = "unit-7";
    // The three kinds of text (a literal, a std::string and a view) must all arrive as
    // std::string, the plain 4 as a 32-bit int, and the recorder as a pointer to its
    // PluginCallback base.
    phone.Call("everything", true, 4, int64_t{9000000000}, 0.5f, "app", unitId, std::string_view("sig"),
               StringMap{{"k", "v"}}, &callback);
    const std::vector<NativeArg> expected = {true,
                                             int32_t{4},
                                             int64_t{9000000000},
                                             0.5f,
                                             std::string("app"),
                                             std::string("unit-7"),
                                             std::string("sig"),
                                             StringMap{{"k", "v"}},
                                             &callback};
    ASSERT_EQ(phone.calls.size(), 1u);
    EXPECT_EQ(phone.calls[0].args, expected);
}

TEST(NativeActivityTest, AnswersAreReadByTypeAndMissingOnesAreEmpty) {
    RecordingActivity phone;
    phone.answers["isVideoReady"] = true;
    phone.answers["versionCode"] = int32_t{12};
    EXPECT_TRUE(phone.Call<bool>("isVideoReady", 4));
    EXPECT_EQ(phone.Call<int32_t>("versionCode"), 12);
    EXPECT_FALSE(phone.Call<bool>("isInterReady", 4));      // answers nothing
    EXPECT_EQ(phone.Call<std::string>("versionCode"), "");  // answers another type
    // Calls are recorded even when the answer is missing or has another type.
    EXPECT_EQ(phone.calls.size(), 4u);
}

TEST(NativeActivityTest, TheRegisteredActivityIsTheInstanceUntilItIsDestroyed) {
    // With no phone registered there is still an instance to call, so callers need no null check.
    // The pointer is kept to recognise the same instance at the end.
    NativeActivity* none = NativeActivity::Instance();
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->Call<bool>("isVideoReady", 4));  // no phone: nothing is ready
    {
        // The inner scope destroys the phone before the last check. Nothing here sets the instance
        // back, so destruction itself has to do it.
        RecordingActivity phone;
        NativeActivity::SetInstance(&phone);
        NativeActivity::Instance()->Call("showLeaderBoard");
        EXPECT_EQ(phone.calls.size(), 1u);
    }
    EXPECT_EQ(NativeActivity::Instance(), none);
}

TEST(NativeActivityTest, CallsAreFormattedAsOneReadableLine) {
    RecordingCallback callback;
    struct Case {
        std::vector<NativeArg> args;
        const char* line;
    };
    // Both integer widths print alike, a map prints in key order, and a callback prints as a fixed
    // word instead of an address, so the line is the same in every run. The casts choose the
    // callback type, also for null.
    const Case cases[] = {
        {{std::vector<int64_t>{1, 20}, int32_t{-1}}, "m([1, 20], -1)"},
        {{}, "m()"},
        {{std::string("id"), StringMap{{"a", "1"}, {"b", "2"}}}, "m(\"id\", {\"a\": \"1\", \"b\": \"2\"})"},
        {{true, 0.25f, int64_t{5}, std::vector<int64_t>{}}, "m(true, 0.25, 5, [])"},
        {{static_cast<PluginCallback*>(&callback)}, "m(<callback>)"},
        {{static_cast<PluginCallback*>(nullptr)}, "m(null)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OstraLib::FormatCall("m", c.args), c.line);
}

class DesktopActivityTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
        activity = std::make_unique<DesktopActivity>(eng());
        camera = eng().scene().Find("Main Camera");
        // A fatal failure in SetUp skips the test body, so the tests can use the camera without
        // checking it.
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        // The activity was built over the engine, so it goes before the base fixture is torn down.
        // Left to the member's destructor, it would go only afterwards.
        activity.reset();
        GameFixture::TearDown();
    }
    void Shock() { activity->Call("StartShock", std::vector<int64_t>{1, 20}, int32_t{-1}); }

    std::unique_ptr<DesktopActivity> activity;
    engine::Node* camera = nullptr;
};

TEST_F(DesktopActivityTest, VibrationShakesTheCameraAndLeavesItExactlyWhereItWas) {
    // A resting place away from the origin, so a shake that ended at zero would be noticed.
    camera->SetLocalPosition({0.3f, -1.7f, -10});
    const engine::Vec3 rest = camera->localPosition();
    Shock();
    float moved = 0;
    for (int frame = 0; frame < 12; ++frame) {  // 0.2 s
        Step(1);
        // Keeps the largest offset of all the frames, since a single frame may lie close to the
        // resting place.
        moved = std::max(moved, engine::Distance(camera->localPosition().xy(), rest.xy()));
        EXPECT_LE(engine::Distance(camera->localPosition().xy(), rest.xy()), DesktopActivity::kShakeStrength);
        EXPECT_EQ(camera->localPosition().z, rest.z);
    }
    EXPECT_GT(moved, DesktopActivity::kShakeStrength / 3);  // it did shake
    // Compared exactly: even a small rounding rest would add up over many vibrations.
    EXPECT_EQ(camera->localPosition(), rest);
    EXPECT_FALSE(eng().tweens.IsTweening(camera));
}

// Every sprite of the world then moves by the same pixels, and the renderer moves its picture.
TEST_F(DesktopActivityTest, AShakeMovesTheCameraByWholeScreenPixels) {
    const engine::Vec3 rest = camera->localPosition();
    // The size of one screen pixel in world units. At 0.01 units per pixel, an offset of 0.03
    // would be 3 pixels.
    const float unitsPerPixel = camera->Get<engine::Camera>()->UnitsPerPixel(eng().screenSize());
    Shock();
    int moves = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Step(1);
        engine::Vec2 pixels = (camera->localPosition().xy() - rest.xy()) * (1 / unitsPerPixel);
        // The tolerance only absorbs float rounding from the subtraction and the scaling.
        EXPECT_NEAR(pixels.x, std::round(pixels.x), 1e-3) << "frame " << frame;
        EXPECT_NEAR(pixels.y, std::round(pixels.y), 1e-3) << "frame " << frame;
        // Adds 1 for a frame that is off the resting place on either axis. A camera that stood
        // still would pass the whole-pixel checks, so more than half of the 12 frames must count.
        moves += pixels.x != 0 || pixels.y != 0;
    }
    EXPECT_GT(moves, 6);
}

TEST_F(DesktopActivityTest, AVibrationDuringAShakeStillEndsAtTheFirstRestingPlace) {
    const engine::Vec3 rest = camera->localPosition();
    Shock();
    Step(3);
    ASSERT_NE(camera->localPosition(), rest);
    // The camera is displaced at this moment. A second shake that took the current position as its
    // resting place would end there instead of at the first one.
    Shock();
    Step(12);
    EXPECT_EQ(camera->localPosition(), rest);
}

TEST_F(DesktopActivityTest, TheShakeRunsWhileGameTimeIsStopped) {
    eng().clock.timeScale = 0;
    const engine::Vec3 rest = camera->localPosition();
    Shock();
    Step(2);
    EXPECT_NE(camera->localPosition(), rest);
    // Together with the 2 frames above this makes 12, the full length of a shake, although the
    // scaled game time has not advanced.
    Step(10);
    EXPECT_EQ(camera->localPosition(), rest);
}

TEST_F(DesktopActivityTest, LogsEveryCallAsOneLineAndAnswersAdsNotReady) {
    // The sink gets views, so each line is copied to outlive the call.
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::SetLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Shock();
    bool inter = activity->Call<bool>("isInterReady", 4);
    bool video = activity->Call<bool>("isVideoReady", 1);
    bool banner = activity->Call<bool>("isBannerReady", 4);
    activity->Call("submitScore", "best", int64_t{1200});
    activity->Call("setChartboost", "app-id", "0123456789");  // the app signature is a credential
    // The previous sink returns before the checks, because the temporary one refers to a local of
    // this test.
    engine::SetLogSink(std::move(previous));
    EXPECT_FALSE(inter || video || banner);
    // Comparing the whole list also proves the order and that nothing else was logged. The ten
    // characters of the last argument show only as their count.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"--native StartShock([1, 20], -1)", "--native isInterReady(4)",
                                        "--native isVideoReady(1)", "--native isBannerReady(4)",
                                        "--native submitScore(\"best\", 1200)",
                                        "--native setChartboost(\"app-id\", \"<10 characters hidden>\")"}));
}

TEST_F(DesktopActivityTest, ReportsFromAnotherThreadReachTheCallbackOnTheMainThreadNextFrame) {
    RecordingCallback callback;
    activity->Call("setCallBackListener", &callback);
    const std::thread::id main = std::this_thread::get_id();
    std::thread sdk([&] {
        activity->Report(PluginEvent::Opened, 4, "opened");
        activity->Report(PluginEvent::Rewarded, 4, "rewarded");
        activity->Report(PluginEvent::Closed, 4, "closed");
        activity->Report(PluginEvent::Failed, 1, "failed");
    });
    // Once joined, the thread has made all its reports, so the empty list below shows that Report
    // itself does not call the listener.
    sdk.join();
    EXPECT_TRUE(callback.heard.empty());
    Step(1);
    // One frame delivers all four, in the order they were reported.
    EXPECT_EQ(callback.heard, (std::vector<RecordingCallback::Heard>{{"onOpened", 4, "opened", main},
                                                                     {"onRewarded", 4, "rewarded", main},
                                                                     {"onClosed", 4, "closed", main},
                                                                     {"onFailed", 1, "failed", main}}));
}

TEST_F(DesktopActivityTest, ReportsWithoutAListenerOrAfterTheActivityIsGoneAreDropped) {
    activity->Report(PluginEvent::Opened, 4, "nobody listens");
    // Gives the first report its frame while there is still no listener, so it is gone before one
    // is registered.
    Step(1);
    RecordingCallback callback;
    activity->Call("setCallBackListener", &callback);
    activity->Report(PluginEvent::Closed, 4, "too late");
    // The second report is still waiting for its frame here, so the next step must neither deliver
    // it nor touch the destroyed activity.
    activity.reset();
    Step(1);
    EXPECT_TRUE(callback.heard.empty());
}

}  // namespace
