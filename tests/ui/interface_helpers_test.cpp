// The interface helpers: carousel motion, screen adaptation, build date, the ad keeper and scene switching.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/ui.h"
#include "services/common_ui.h"
#include "ui/adapt_screen.h"
#include "ui/build_date.h"
#include "ui/disabled_look.h"
#include "ui/ostra_dont_destroy.h"
#include "ui/rect_move.h"

namespace {

// One pixel in RectMove's fixed-point positions, which keep 16 fractional bits in an int. An aim
// of 200 * kOne is therefore 200 pixels, and a difference of 1 is 1/65536 of a pixel.
constexpr int kOne = 65536;

// --- RectMove ---

TEST(InterfaceHelpersRectMove, SetAimsAtTheItemCappedAtTheCountAndStartsHalfAStepShort) {
    struct Case {
        int num, numMax, step;
        int aim;
    };
    const Case cases[] = {
        {0, 5, 100, 0},
        {2, 5, 100, 200 * kOne},
        {5, 5, 100, 500 * kOne},
        {9, 5, 100, 500 * kOne},  // beyond the last: capped
        {1, 3, 1220, 1220 * kOne},
    };
    // The aim is min(num, numMax) steps in fixed point, and x starts half a step below it, 32768
    // being half of kOne. For item 2 with a step of 100 the aim is 200 px and x starts at 150 px;
    // XMoveInto then skips the easing and puts x on the aim. Item 9 of 5 is treated as item 5, at
    // 500 px.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "num " << c.num << " max " << c.numMax);
        RectMove m;
        m.XMoveSet(c.num, c.numMax, c.step, true);
        EXPECT_TRUE(m.loop);
        EXPECT_EQ(m.x_step, c.step);
        EXPECT_EQ(m.x_num_max, c.numMax);
        EXPECT_EQ(m.x_aim, c.aim);
        EXPECT_EQ(m.x, c.aim - c.step * 32768);
        m.XMoveInto();
        EXPECT_EQ(m.x, c.aim);
    }
}

TEST(InterfaceHelpersRectMove, UpdateMovesAQuarterClampedAndFloored) {
    struct Case {
        int x, aim, after;
    };
    const Case cases[] = {
        {0, 100 * kOne, 25 * kOne},
        {0, 3, 0},                         // 3 >> 2
        {0, -3, -1},                       // rounds towards minus infinity
        {0, -1, -1},                       // so it never settles from below: -1 >> 2 == -1
        {0, 2000 * kOne, 650 * kOne / 4},  // a long way: clamped to SELECT_MAX
        {0, -2000 * kOne, -650 * kOne / 4},
        {50 * kOne, 50 * kOne, 50 * kOne},      // at the target
        {10 * kOne, 10 * kOne + 1, 10 * kOne},  // one unit short stays short from above
    };
    // One update adds a quarter of the remaining distance, shifted right by 2 and then limited in
    // both directions. From 0 to 100 px it moves 25 px. From 0 to 2000 px a quarter would be 500
    // px, so the limit of 162.5 px applies. The aim itself must not change.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " aim " << c.aim);
        RectMove m;
        m.x = c.x;
        m.x_aim = c.aim;
        m.XMoveUpdate();
        EXPECT_EQ(m.x, c.after);
        EXPECT_EQ(m.x_aim, c.aim);
    }
}

// The shift rounds down, so the two directions end differently. Moving down, a remaining -1 still
// gives a step of -1 and x lands exactly on the aim. Moving up, a remaining 3 gives 3 >> 2 = 0, so
// x stops 3 units short, far less than a pixel. Code that waits for x to equal x_aim would wait
// forever in that direction.
TEST(InterfaceHelpersRectMove, EasingReachesTheTargetFromAboveAndStaysOneUnitAwayFromBelow) {
    RectMove m;
    m.x = 0;
    m.x_aim = -100 * kOne;
    for (int i = 0; i < 200; ++i)
        m.XMoveUpdate();
    EXPECT_EQ(m.x, -100 * kOne);

    m.x = -100 * kOne;
    m.x_aim = 0;
    for (int i = 0; i < 200; ++i)
        m.XMoveUpdate();
    EXPECT_EQ(m.x, -3);  // the floor of a quarter of 3 is 0
}

// A drag is subtracted from x, so dragging by 7 takes x to -7 px and a further -12 brings it to 5
// px. x_v keeps just the latest step, not the sum, and the release uses it to recognise a flick.
TEST(InterfaceHelpersRectMove, MoveShiftsByWholePixelsAndRecordsTheStep) {
    RectMove m;
    m.XMoveMove(7);
    EXPECT_EQ(m.x, -7 * kOne);
    EXPECT_EQ(m.x_v, 7);
    m.XMoveMove(-12);
    EXPECT_EQ(m.x, 5 * kOne);
    EXPECT_EQ(m.x_v, -12);
}

// A carousel of five items 140 px apart (a seventh is 20 px) sitting on item `at` (aim = -at steps).
struct UpCase {
    const char* what;
    bool loop;
    int at;
    int drag;   // total pixels, in drag steps of `last` with a remainder first
    int last;   // the last drag step
    int aimAt;  // expected item after the release
};

TEST(InterfaceHelpersRectMove, ReleaseSnapsToTheNeighbourOrBack) {
    const UpCase cases[] = {
        {"short slow drag left snaps back", false, 2, -20, -5, 2},
        {"over a seventh left goes to the previous", false, 2, -21, -5, 1},
        {"short slow drag right snaps back", false, 2, 20, 5, 2},
        {"over a seventh right goes to the next", false, 2, 21, 5, 3},
        {"a fast last step left goes to the previous", false, 2, -11, -11, 1},
        {"a fast last step right goes to the next", false, 2, 11, 11, 3},
        {"a last step of exactly 10 is slow", false, 2, 10, 10, 2},
        {"a fast left flick after a long right drag: left is checked first", false, 2, 30, -11, 1},
        {"a long left drag ending in a fast right flick: left again", false, 2, -30, 11, 1},
        {"no snap before the first item", false, 0, -60, -20, 0},
        {"no snap beyond the last item", false, 4, 60, 20, 4},
        {"looping passes the first item", true, 0, -60, -20, -1},
        {"looping passes the last item", true, 4, 60, 20, 5},
    };
    // The drag is made in two moves so that its total and its last step can be chosen separately:
    // a total of 30 ending in -11 is a move of 41 and then one of -11. A release changes item when
    // the total exceeds 20 px or the last step exceeds 10 px; exactly 20 or exactly 10 snaps back.
    // When the two disagree, left wins. Without looping, the aim stays within the first and last
    // item.
    for (const UpCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectMove m;
        m.x_step = 140;
        m.x_num_max = 5;
        m.loop = c.loop;
        m.x_aim = -c.at * 140 * kOne;
        m.x = m.x_aim;
        m.XMoveMove(c.drag - c.last);
        m.XMoveMove(c.last);
        m.XMoveUp();
        // Items lie at negative positions, so item 3 is at -420 px, and passing the first item
        // while looping gives item -1 at +140 px. The release also clears x_v, so an old flick
        // cannot affect the next one.
        EXPECT_EQ(m.x_aim, -c.aimAt * 140 * kOne);
        EXPECT_EQ(m.x_v, 0);
    }
}

// --- AdaptScreen ---

struct AdaptCase {
    float w, h;
    float match;
    float cameraSize;
};

TEST(InterfaceHelpersAdaptScreen, TallScreensMatchWidthAndWidenTheCameras) {
    const AdaptCase cases[] = {
        {1080, 1920, 1, 10},                                   // 1.7777 is not above 1334 / 750
        {750, 1334, 1, 10},                                    // the designed shape itself
        {1080, 2340, 0, 2340.0f / 1080.0f / 1.7786666f * 10},  // about 12.18
        {720, 1600, 0, 1600.0f / 720.0f / 1.7786666f * 10},
    };
    // Height divided by width is compared with 1334 / 750, about 1.7787. Screens that are not
    // taller than this get match 1 and a camera size of 10. Taller ones get match 0 and a size
    // that grows with the ratio: 720x1600 is about 2.2222, which gives 2.2222 / 1.7787 * 10, about
    // 12.49.
    for (const AdaptCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        engine::EngineConfig config;
        config.screenSize = {c.w, c.h};
        engine::Engine eng(config);
        std::vector<std::string> lines;
        // The sink writes into this pass's lines vector by reference, so the previous sink must be
        // back before the vector goes out of scope.
        engine::LogSink previous =
            engine::SetLogSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        engine::Node& root = eng.scene().root();
        auto& canvas = root.CreateChild("Canvas").Add<engine::Canvas>();
        // Starts at a value that neither branch produces, so both 0 and 1 prove that the behaviour
        // set it.
        canvas.SetMatchWidthOrHeight(0.5f);
        auto& cam1 = root.CreateChild("Camera").Add<engine::Camera>();
        auto& cam2 = root.CreateChild("UiCamera").Add<engine::Camera>();
        // Wire the fields before the behaviour joins the scene and wakes, the way a designed scene would.
        auto holder = std::make_unique<engine::Node>("AdaptScreen");
        auto& adapt = holder->Add<AdaptScreen>();
        adapt.canvasScaler = &canvas;
        adapt.orthographicsCamera = {&cam1, &cam2};
        // Joining the scene is what wakes the behaviour, so the adaptation and its log line happen
        // inside this call and no frame has to run.
        root.AddChild(std::move(holder));
        engine::SetLogSink(std::move(previous));

        EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), c.match);
        EXPECT_FLOAT_EQ(cam1.orthographicSize, c.cameraSize);
        EXPECT_FLOAT_EQ(cam2.orthographicSize, c.cameraSize);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "--" + std::to_string(static_cast<int>(c.w)) + "," +
                                std::to_string(static_cast<int>(c.h))),
                  lines.end());
    }
}

TEST(InterfaceHelpersAdaptScreen, The2340ScreenGivesAbout12Point18) {
    EXPECT_NEAR(2340.0f / 1080.0f / AdaptScreen::kDesignRatio * 10, 12.18f, 0.01f);
}

// --- BuildDate ---

TEST(InterfaceHelpersBuildDate, VersionParsesTheCompiledString) {
    EXPECT_EQ(BuildVersion::Parse("1.2.3.4"), (BuildVersion{1, 2, 3, 4}));
    EXPECT_EQ(BuildVersion::Parse("2.0.8000.30000"), (BuildVersion{2, 0, 8000, 30000}));
    EXPECT_EQ(BuildVersion::Parse("1.5"), (BuildVersion{1, 5, 0, 0}));
    EXPECT_EQ(BuildDate::Version(), BuildVersion::Parse(kBuildVersion));
}

TEST(InterfaceHelpersBuildDate, DateIsDaysAndHalfSecondsAfter2000) {
    struct Case {
        BuildVersion version;
        const char* text;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, "1/1/2000 12:00 AM"},       {{1, 0, 31, 1800}, "2/1/2000 1:00 AM"},  // 3600 s
        {{1, 0, 59, 21600}, "2/29/2000 12:00 PM"},  // a leap day, noon
        {{1, 0, 366, 43199}, "1/1/2001 11:59 PM"},  // 86398 s: the last minute of the day
        {{1, 0, 8766, 27030}, "1/1/2024 3:01 PM"},  // 54060 s
        {{1, 0, 1, 43200}, "1/3/2000 12:00 AM"},    // a full day of revision rolls the date
    };
    // The third number counts days from 1 January 2000 and the fourth counts steps of two seconds.
    // For 8766 and 27030, 24 years of 365 days plus 6 leap days reach 1 January 2024, and 54060 s
    // is 15 hours and one minute, so 3:01 PM. The text drops the seconds: 86398 s is 23:59:58 and
    // shows as 11:59 PM.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BuildDate::Format(BuildDate::DateOf(c.version), "g"), c.text);
    }
    using namespace std::chrono;
    // Checks the time point itself, since the text would hide the seconds: day 10 is 11 January
    // and revision 5 is 10 s.
    EXPECT_EQ(BuildDate::DateOf({1, 0, 10, 5}), sys_days{year{2000} / January / 11} + seconds{10});
}

TEST(InterfaceHelpersBuildDate, ToStringFormatsTheCompiledDate) {
    BuildDate date;
    EXPECT_EQ(date.format, "g");
    // Compares with the formatted compiled date rather than a fixed text, so the test still holds
    // when the version changes.
    EXPECT_EQ(date.ToString(date.format), BuildDate::Format(BuildDate::Date(), "g"));
}

// --- OstraDontDestroy ---

TEST(InterfaceHelpersOstraDontDestroy, TheFirstSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    engine::Engine eng{engine::EngineConfig{}};
    engine::Node& first = eng.scene().root().CreateChild("Keeper");
    auto& keeper = first.Add<OstraLib::OstraDontDestroy>();
    EXPECT_EQ(OstraLib::OstraDontDestroy::instance, &keeper);

    eng.scene().root().CreateChild("Keeper2").Add<OstraLib::OstraDontDestroy>();
    // A later copy is gone once a frame has run, and it never takes over instance on the way.
    eng.Frame(1 / 60.f);
    EXPECT_EQ(OstraLib::OstraDontDestroy::instance, &keeper);
    EXPECT_EQ(eng.scene().Find("Keeper2"), nullptr);
    EXPECT_EQ(eng.scene().Find("Keeper"), &first);

    // The next scene brings its own keeper, which gives way to the one that came along.
    eng.LoadScene("Next");
    // The address is compared as well as the name, so the surviving node is the original one and
    // not a rebuilt copy.
    EXPECT_EQ(eng.scene().Find("Keeper"), &first);
    eng.scene().root().CreateChild("NextKeeper").Add<OstraLib::OstraDontDestroy>();
    eng.Frame(1 / 60.f);
    EXPECT_EQ(OstraLib::OstraDontDestroy::instance, &keeper);
    EXPECT_EQ(eng.scene().Find("NextKeeper"), nullptr);
    // Destroying the keeper clears the static pointer by the end of the next frame, so nothing is
    // left pointing at a removed node and a later keeper can take its place.
    first.Destroy();
    eng.Frame(1 / 60.f);
    EXPECT_EQ(OstraLib::OstraDontDestroy::instance, nullptr);
}

// --- DisabledLook ---

// A button freed by a delayed call (as a failed drop's return flight frees the tools) changes after the
// looks were updated in that frame: the fade back still gets its frames, so an idle window does not sleep
// on the grey.
TEST(InterfaceHelpersDisabledLook, AButtonFreedAfterTheLooksUpdatedStillFadesBackAtOnce) {
    engine::Engine eng{engine::EngineConfig{}};
    engine::Node& root = eng.scene().root().CreateChild("Screen");
    engine::Node& tool = root.CreateChild("Tool");
    auto& button = tool.Add<engine::Button>();
    button.interactable = false;
    root.Add<DisabledLook>().root = &root;
    // Half a second of frames lets the fade to grey finish. The test never adds a CanvasGroup
    // itself, hence the null check before its alpha is read.
    for (int i = 0; i < 30; ++i)
        eng.Frame(1 / 60.f);
    auto* group = tool.Get<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_FLOAT_EQ(group->alpha, DisabledLook::kDimmed);
    // Only half a second has been simulated, so a value above 1 is not time passed but how long
    // the engine can go without drawing. 0 means that it needs the next frame at once.
    EXPECT_GT(eng.IdleSeconds(), 1) << "nothing to fade: the window may sleep";
    eng.routines.DelayedCall(0.1f, [&button] { button.interactable = true; });
    // Stops at the very frame in which the delayed call frees the button, so the checks below see
    // the state before the looks are updated again. The delay of 0.1 s is about 6 frames, and 30
    // is just a limit.
    for (int i = 0; i < 30 && !button.interactable; ++i)
        eng.Frame(1 / 60.f);
    ASSERT_TRUE(button.interactable);
    ASSERT_FLOAT_EQ(group->alpha, DisabledLook::kDimmed) << "the frame it was freed in";
    EXPECT_EQ(eng.IdleSeconds(), 0) << "freed after the looks were updated: the fade asks for frames";
    for (int i = 0; i < 10; ++i)
        eng.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_GT(eng.IdleSeconds(), 1);
}

// --- CommonUI::LoadNextScene ---

class InterfaceHelpersLoadNextScene : public ::testing::Test {
  protected:
    // Registers a builder for "Main" that counts its runs and leaves a node to look for. The
    // overlay starts hidden, so seeing it active proves that LoadNextScene showed it.
    void SetUp() override {
        CommonUI::sceneBuilders["Main"] = [this](engine::Engine& e) {
            ++builds;
            e.LoadScene("Main").root().CreateChild("Built");
        };
        overlayHolder = &eng.scene().root().CreateChild("Ui");
        ui = &overlayHolder->Add<CommonUI>();
        ui->Loading = &overlayHolder->CreateChild("Loading");
        ui->Loading->SetActive(false);
    }
    // The builder map is static and its entry captures this fixture, so it has to be emptied
    // before the fixture goes away.
    void TearDown() override { CommonUI::sceneBuilders.clear(); }

    engine::Engine eng{engine::EngineConfig{}};
    engine::Node* overlayHolder = nullptr;
    // Belongs to the scene being left, so the tests use it only before the frame that switches
    // scenes.
    CommonUI* ui = nullptr;
    int builds = 0;
};

TEST_F(InterfaceHelpersLoadNextScene, ShowsTheOverlayThenBuildsTheSceneNextFrame) {
    eng.Frame(1 / 60.f);
    ui->LoadNextScene("Main");
    EXPECT_TRUE(ui->Loading->activeSelf());
    EXPECT_EQ(eng.scene().name(), "Empty");
    eng.Frame(1 / 60.f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(eng.scene().name(), "Main");
    EXPECT_NE(eng.scene().Find("Built"), nullptr);
    // A further frame shows that the request was used up: the builder does not run a second time.
    eng.Frame(1 / 60.f);
    EXPECT_EQ(builds, 1);
}

TEST_F(InterfaceHelpersLoadNextScene, CalledInsideAFrameTheCurrentFrameFinishesInTheOldScene) {
    // Asks for the switch from its own Update, while the old scene is still being updated.
    // Replacing the scene at that moment would remove the object whose method is running, so the
    // switch has to wait for the next frame. The counter limits the request to the first update.
    struct Caller : engine::Behaviour {
        CommonUI* ui = nullptr;
        int updates = 0;
        void Update() override {
            if (++updates == 1)
                ui->LoadNextScene("Main");
        }
    };
    auto& caller = overlayHolder->Add<Caller>();
    caller.ui = ui;
    eng.Frame(1 / 60.f);
    EXPECT_EQ(eng.scene().name(), "Empty");
    EXPECT_TRUE(ui->Loading->activeSelf());
    EXPECT_EQ(caller.updates, 1);
    eng.Frame(1 / 60.f);
    EXPECT_EQ(eng.scene().name(), "Main");
    EXPECT_EQ(builds, 1);
}

TEST_F(InterfaceHelpersLoadNextScene, ANameWithoutABuilderLoadsAnEmptySceneOfThatName) {
    ui->LoadNextScene("Other");
    eng.Frame(1 / 60.f);
    EXPECT_EQ(eng.scene().name(), "Other");
    // No children at all means that the old scene's overlay went with it, and builds staying 0
    // shows that the "Main" builder was not used as a fallback.
    EXPECT_EQ(eng.scene().root().childCount(), 0u);
    EXPECT_EQ(builds, 0);
}

}  // namespace
