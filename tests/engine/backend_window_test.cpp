// The window back end on SDL's dummy video driver: mouse, finger and window events turned into engine input.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/sdl/backend.h"
#include "support/window_pixels.h"

namespace engine {
namespace {

// Feeds made-up SDL events to a window back end and checks what reaches the engine and the window.
// The static helpers put events on SDL's queue, which belongs to the process and not to a fixture.
// Pump then has the back end translate them and begins an input frame, and only after that can
// touches, keys and the paused state be read. Tests that look at pixels call Render after pumping.
// Each test gets a new engine and a new 360 x 640 back end, and its expected positions are worked
// out from that size.
class WindowBackendTest : public ::testing::Test {
  protected:
    // Runs before the first fixture is built. SDL reads the variable when its video part starts,
    // so setting it after CreateBackend would be too late.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    WindowBackendTest() : engine(EngineConfig{}) {
        BackendOptions options;
        options.size = {360, 640};
        options.sizeGiven = true;
        backend = CreateBackend(options);
    }

    // An ASSERT cannot be used in a constructor, as it returns from the function. Failing here
    // also skips the test's body, which uses backend unchecked.
    void SetUp() override { ASSERT_NE(backend, nullptr); }

    // SDL copies the event into its queue, so the address of a local is enough.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Takes window pixels counted from the top left. Motion and button events use different
    // members of SDL's union, hence the two branches.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the
    // top.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void KeyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        Push(e);
    }
    // Pumps the queued events and starts a frame's touch list.
    bool Pump() {
        // Events come first so that they are part of the touch list BeginFrame starts. The result
        // is false once a quit event has been read.
        bool open = backend->PumpEvents(engine);
        engine.input.BeginFrame();
        return open;
    }

    Engine engine;
    std::unique_ptr<Backend> backend;
};

TEST_F(WindowBackendTest, ScreenSizeIsTheRenderersOutput) {
    Pump();
    EXPECT_EQ(engine.screenSize(), (Vec2{360, 640}));
}

TEST_F(WindowBackendTest, LeftMouseIsFingerZeroCountedFromTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Pump();
    ASSERT_EQ(engine.input.touchCount(), 1);
    EXPECT_EQ(engine.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Began);
    // The engine counts y from the bottom, and a mouse position means the middle of its pixel: row
    // 40 becomes 640 - 40.5 = 599.5.
    EXPECT_EQ(engine.input.GetTouch(0).position, (Vec2{100.5f, 640 - 40.5f}));

    Mouse(SDL_MOUSEMOTION, 110, 60);
    Pump();
    EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Moved);
    // Moving 20 rows down the window is -20 in the engine's upward y.
    EXPECT_EQ(engine.input.GetTouch(0).deltaPosition, (Vec2{10, -20}));

    Mouse(SDL_MOUSEBUTTONUP, 110, 60);
    Pump();
    // A lifted pointer is still listed for one frame, in phase Ended.
    EXPECT_EQ(engine.input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowBackendTest, MouseEventsMadeFromTouchesAreIgnored) {
    // SDL marks mouse events it makes from touches with this id. Counting them would report one
    // finger as two pointers.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_TOUCH_MOUSEID);
    Pump();
    EXPECT_EQ(engine.input.touchCount(), 0);
}

// As on a phone, the first finger on the screen is finger 0, the one the game's drag follows.
TEST_F(WindowBackendTest, FingersGetTheLowestFreeIdsFromZeroThatAreReused) {
    // SDL's finger ids are arbitrary numbers, so large ones in falling order show that the
    // engine's ids follow the order of arrival.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f);
    Pump();
    ASSERT_EQ(engine.input.touchCount(), 2);
    EXPECT_EQ(engine.input.GetTouch(0).fingerId, 0);
    // 0.25 * 360 = 90 across and (1 - 0.25) * 640 = 480 up. Fingers get no half pixel added,
    // unlike the mouse.
    EXPECT_EQ(engine.input.GetTouch(0).position, (Vec2{90, 480}));
    EXPECT_EQ(engine.input.GetTouch(1).fingerId, 1);

    Finger(SDL_FINGERMOTION, 4242, 0.5f, 0.75f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Pump();
    // Finger 4242 still holds id 1 and 9001 has gone, so 0 is the lowest free id.
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);
    Pump();
    // Stays false if no touch began, so a lost event fails the test as well.
    bool sawReused = false;
    for (const Touch& t : engine.input.touches())
        if (t.phase == TouchPhase::Began)
            sawReused = t.fingerId == 0;
    EXPECT_TRUE(sawReused);
}

// The mouse and a finger are two pointers: whichever is down first is 0.
TEST_F(WindowBackendTest, AFingerWhileTheMouseIsDownIsTheSecondPointerAndTheOtherWayRound) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Pump();
    ASSERT_EQ(engine.input.touchCount(), 2);
    EXPECT_EQ(engine.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine.input.GetTouch(1).fingerId, 1);
    Mouse(SDL_MOUSEBUTTONUP, 100, 40);
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Pump();
    // The first pump reports both pointers as Ended and the second drops them. Otherwise they
    // would add to the count of 2 below.
    Pump();
    Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
    Pump();
    ASSERT_EQ(engine.input.touchCount(), 2);
    EXPECT_EQ(engine.input.GetTouch(0).fingerId, 0);
    // The position shows which pointer got id 0: (180, 320) is the finger, at half the width and
    // half the height.
    EXPECT_EQ(engine.input.GetTouch(0).position, (Vec2{180, 320}));
    EXPECT_EQ(engine.input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(engine.input.GetTouch(1).position, (Vec2{100.5f, 640 - 40.5f}));
}

TEST_F(WindowBackendTest, MinimisingPausesAndRestoringResumes) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_TRUE(engine.applicationPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Pump();
    EXPECT_FALSE(engine.applicationPaused());

    // An application event has a type of its own and is no window event, so the Window helper
    // cannot send it.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    Pump();
    EXPECT_TRUE(engine.applicationPaused());
}

TEST_F(WindowBackendTest, TheAppStaysAwayWhileAnyReasonHoldsAndABriefFocusLossIsNoReason) {
    // Unmapping a window on X11 reports it hidden, minimised and unfocused at once.
    for (Uint8 event : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST})
        Window(event);
    Pump();
    EXPECT_TRUE(engine.applicationPaused());
    // Ends the minimised state only. The window was also reported hidden, and that reason goes
    // away with the shown event.
    Window(SDL_WINDOWEVENT_RESTORED);
    Pump();
    EXPECT_TRUE(engine.applicationPaused());  // still hidden
    Window(SDL_WINDOWEVENT_SHOWN);            // back on screen, though no focus came back
    Pump();
    EXPECT_FALSE(engine.applicationPaused());

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Pump();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(WindowBackendTest, QuitClosesTheLoop) {
    // Whatever events opening the window left in the queue must not count as a quit.
    EXPECT_TRUE(Pump());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(Pump());
}

// Full screen keeps the phone's shape in the middle of the display (the dummy driver's is 1024x768), and the
// mouse counts from that area's corner.
TEST_F(WindowBackendTest, F11AndAltEnterSwitchFullScreenWithThePhonesShapeInTheMiddle) {
    // The first pass enters full screen with F11, the second with right Alt and Enter. Both leave
    // with F11, so each pass starts with full screen off.
    for (Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
        if (alt == KMOD_LALT)
            KeyDown(SDLK_F11);
        else
            KeyDown(SDLK_RETURN, alt);
        Pump();
        Pump();  // the window's new size arrives as an event
        EXPECT_FALSE(engine.input.GetKeyDown(Key::Enter)) << "the switch is not the game's Enter";
        Vec2 screen = engine.screenSize();
        EXPECT_EQ(screen, (Vec2{354, 768}));  // 768 high, 768 / 19.5 * 9 wide
        // The bars share what the area leaves over, (1024 - 354) / 2 = 335 on each side, so this
        // is column 10 of the game's area.
        Mouse(SDL_MOUSEBUTTONDOWN, 335 + 10, 20);
        Pump();
        ASSERT_EQ(engine.input.touchCount(), 1);
        EXPECT_EQ(engine.input.GetTouch(0).position, (Vec2{10.5f, 768 - 20.5f}));
        Mouse(SDL_MOUSEBUTTONUP, 335 + 10, 20);
        KeyDown(SDLK_F11);
        Pump();
        Pump();
        // The dummy driver leaves the window at the display's size; a desktop gives the old size back.
        EXPECT_EQ(engine.screenSize(), (Vec2{1024, 768})) << "the whole window again";
    }
    // Full screen is off again and no Alt is held, so the key must now reach the game.
    KeyDown(SDLK_RETURN);
    Pump();
    EXPECT_TRUE(engine.input.GetKeyDown(Key::Enter)) << "Enter alone is the game's";
}

TEST_F(WindowBackendTest, ScreenshotIsTheRenderedFrame) {
    engine.scene().root().CreateChild("Main Camera").Add<Camera>().background = {1, 0, 0, 1};
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lumatile_window_" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(backend->SaveScreenshot(file));  // nothing rendered yet
    Pump();
    backend->Render(engine);
    ASSERT_TRUE(backend->SaveScreenshot(file));
    SDL_Surface* shot = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 360);
    EXPECT_EQ(shot->h, 640);
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(shot);
    Uint32 pixel = 0;
    // A loaded picture may have fewer than four bytes a pixel, so only that many are copied into a
    // zeroed value. Row 320, column 180 is the middle of the picture.
    SDL_memcpy(&pixel,
               static_cast<Uint8*>(shot->pixels) + 320 * shot->pitch + 180 * shot->format->BytesPerPixel,
               shot->format->BytesPerPixel);
    SDL_UnlockSurface(shot);
    SDL_GetRGB(pixel, shot->format, &r, &g, &b);
    SDL_FreeSurface(shot);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);

    // In full screen the picture is the game's phone-shaped area, without the bars beside it.
    KeyDown(SDLK_F11);
    // As in the full screen test, the second pump takes in the window's new size before the frame
    // is drawn.
    Pump();
    Pump();
    backend->Render(engine);
    ASSERT_TRUE(backend->SaveScreenshot(file));
    shot = IMG_Load(file.c_str());
    std::filesystem::remove(file);
    ASSERT_NE(shot, nullptr);
    // The width of the game's area and not the display's 1024.
    EXPECT_EQ(shot->w, 354);
    EXPECT_EQ(shot->h, 768);
    SDL_FreeSurface(shot);
}

// The software renderer keeps the window's pixels between presents and repaints only what changed: after
// every frame the window holds what a whole repaint of it gives, and an uncovered window, whose pixels
// are lost, is repainted whole.
TEST_F(WindowBackendTest, TheWindowShowsThePictureAWholeRepaintGivesAfterEveryFrame) {
    Scene& scene = engine.scene();
    scene.root().CreateChild("Main Camera").Add<Camera>().background = {0.2f, 0.3f, 0.4f, 1};
    std::vector<Node*> tiles;
    // The tiles are 2 units apart and 2.5 wide, so neighbouring boxes overlap and repainting a
    // moving one touches those that stand still.
    for (int i = 0; i < 3; ++i) {
        auto& tile = scene.root().CreateChild("tile").Add<SpriteRenderer>();
        tile.sprite = "hex_tile";
        tile.size = {2.5f, 2.2f};
        tile.color = {0.9f, 0.4f + 0.2f * static_cast<float>(i), 0.3f, 1};
        tile.node().SetLocalPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 0});
        tiles.push_back(&tile.node());
    }
    auto shot = [&] { return WindowPixels(*backend); };
    // Counts unequal pixels. Pictures of different sizes give the larger size, which is never 0,
    // so they cannot pass as equal.
    auto differing = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        if (a.size() != b.size())
            return std::max(a.size(), b.size());
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i];
        return n;
    };
    // The window after a whole repaint of the same frame.
    auto repaintedWhole = [&] {
        // The scene does not advance here: engine.Frame is not called, so both pictures show the
        // same moment.
        Window(SDL_WINDOWEVENT_EXPOSED);
        Pump();
        backend->Render(engine);
        return shot();
    };
    for (int frame = 0; frame < 30; ++frame) {
        // Over 30 frames the middle tile travels 1.5 units right and 0.9 up, towards the right
        // one, which turns by 210 degrees. The left tile never moves.
        Vec3 p = tiles[1]->localPosition();
        tiles[1]->SetLocalPosition({p.x + 0.05f, p.y + 0.03f, 0});
        tiles[2]->SetLocalRotation(tiles[2]->localRotation() + 7);
        Pump();
        engine.Frame(1.0f / 60);
        backend->Render(engine);
        // Taken before repaintedWhole runs, since that paints over the window this picture is read
        // from.
        std::vector<Uint32> repainted = shot();
        // Two empty pictures would compare as equal.
        ASSERT_FALSE(repainted.empty());
        ASSERT_EQ(differing(repainted, repaintedWhole()), 0u) << "pixels differ in frame " << frame;
    }
    std::vector<Uint32> before = shot();
    SDL_Window* window = nullptr;
    // The test looks the window up through SDL, whose ids start at 1. Earlier tests opened windows
    // too, so the id is not known in advance.
    for (Uint32 id = 1; id < 1000 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    ASSERT_NE(pixels, nullptr);
    // Magenta stands in for the lost pixels. Nothing in the scene has changed since the last
    // frame, so repainting only the changes would leave it visible.
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 255, 0, 255));
    EXPECT_EQ(differing(repaintedWhole(), before), 0u) << "pixels differ after the window was uncovered";
}

}  // namespace
}  // namespace engine
