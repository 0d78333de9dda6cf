/*
 * Opens a window and a renderer through SDL, passes SDL's events to the engine as input and pause
 * state, and draws and presents the engine's scene. Open builds the parts in order and undoes them
 * if a step fails. After that PumpEvents drains the queue through HandleEvent, Render draws a
 * frame, and WaitEvents sleeps until the next event. Events and frames meet in shared state:
 * redraw_ marks a picture that may be lost, away_ holds the reasons for being paused, focusLostAt_
 * times a lost focus, and pointers_ gives mouse and fingers small ids.
 */
#include "engine/sdl/window_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/platform.h"
#include "engine/sdl/presented_rects.h"
#include "engine/sdl/software_renderer.h"
#include "engine/sdl/window_icon.h"

namespace engine {
namespace {

// A phone of today's shape, 9 by 19.5, standing in 85% of the desktop's height.
constexpr float kPhoneAspect = 19.5f / 9;

// The height is worked out again from the width, so the shape holds even when the desktop's width
// is the limit. A usable 1920x1040 gives 1040 * 0.85 = 884 high and 884 / (19.5 / 9) = 408 wide; a
// usable 400x1600 caps the width at 400, and the height becomes 867 instead of 1360.
Vec2 DefaultWindowSize() {
    SDL_Rect usable{0, 0, 720, 1560};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return {360, 780};
    float h = static_cast<float>(usable.h) * 0.85f;
    float w = std::min(h / kPhoneAspect, static_cast<float>(usable.w));
    return {std::round(w), std::round(w * kPhoneAspect)};
}

// The keys the game reads; the number row and the keypad both give 1, 2 and 3.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_r:
            return Key::R;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Num3;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return Key::Menu;
        default:
            return std::nullopt;
    }
}

// Without X11 or Wayland, SDL falls back on a driver that shows nothing, and the game played unseen. Such a
// driver serves only when asked for by name (SDL_VIDEODRIVER=offscreen or dummy).
bool DrawsUnseenUnasked() {
    // SDL gives null when no video driver is running, and a string_view must not be built from
    // null.
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy")
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may be a list such as "x11,offscreen", so the driver's name is looked for anywhere
    // in it. SDL also reads this hint from the environment variable.
    return !asked || std::string_view(asked).find(driver) == std::string_view::npos;
}

// Returns null only when the software renderer fails too: a failed accelerated renderer falls
// through to it, just as when the platform did not choose acceleration.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = nullptr;
    if (platform::ChooseRenderer() == platform::Renderer::Accelerated)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // The software renderer draws into the window's own pixels, not through an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Log("renderer: {}", info.name);
    return renderer;
}

}  // namespace

// Each failure returns null after undoing the steps before it, in reverse order, so that the count
// of SDL's subsystems stays balanced.
std::unique_ptr<WindowBackend> WindowBackend::Open(const BackendOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError("video could not start: {}", SDL_GetError());
        return nullptr;
    }
    if (DrawsUnseenUnasked()) {
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        LogError(
            "no display: neither X11 (DISPLAY {}) nor Wayland (WAYLAND_DISPLAY {}) could be reached; "
            "--headless plays without a window, SDL_VIDEODRIVER=offscreen in memory",
            x11 ? fmt::format("is {}", x11) : "is unset",
            wayland ? fmt::format("is {}", wayland) : "is unset");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    platform::SetWindowHints();
    // The font lookup reads the font configuration and caches: it runs while the window and renderer
    // are made.
    std::future<FontFaces> faces = std::async(std::launch::async, FindFontFaces);
    // A size given in the options wins over the desktop's. It is in window units, which on a
    // high-density display can be fewer than the renderer's pixels; ToScreen makes up the
    // difference.
    Vec2 size = options.sizeGiven ? options.size : DefaultWindowSize();
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
        static_cast<int>(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Returning early from here on still waits for the font lookup, since the future of a
    // std::async task blocks in its destructor until the task ends.
    if (!window) {
        LogError("window could not be opened: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SetWindowIcon(window);
    SDL_Renderer* renderer = CreateRenderer(window);
    if (!renderer) {
        LogError("renderer could not be made: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Waits for the font lookup if it is still running. From here the backend owns the window and
    // the renderer, and its destructor frees them.
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer, faces.get()));
}

// keepsPixels_ is computed from the member renderer_, so renderer_ has to stay declared before it
// in the class. The scene is made in the body, once all three values it takes are set.
WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer, FontFaces faces)
    // SDL's software renderer draws into the window's own pixels, which stay from one present to the next;
    // a graphics card's back buffer holds nothing after a present.
    : window_(window),
      renderer_(renderer),
      faces_(std::move(faces)),
      keepsPixels_(IsSoftwareRenderer(renderer_)) {
    scene_.emplace(renderer_, faces_, keepsPixels_);
}

// Setting redraw_ makes the next Render forget the old picture and Present send the whole window.
void WindowBackend::RebuildTextures() {
    scene_.reset();
    scene_.emplace(renderer_, faces_, keepsPixels_);
    redraw_ = true;
    LogWarning("renderer: its textures were lost; every one is made again");
}

// The scene was made with the renderer, so it is reset by hand first; left to the member's own
// destruction, it would go only after the renderer was destroyed. The window outlives its renderer
// for the same reason.
WindowBackend::~WindowBackend() {
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The part of the output the game is drawn in, in pixels from the top left: the whole output in a
// window, a phone-shaped part of it in full screen.
PixelArea WindowBackend::ScreenArea() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for the mode
    // ToggleFullscreen sets.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)
        return Letterbox(w, h, kPhoneAspect);
    return {0, 0, w, h};
}

Vec2 WindowBackend::OutputSize() const {
    PixelArea area = ScreenArea();
    return {static_cast<float>(area.w), static_cast<float>(area.h)};
}

// Turns window units, with y down from the top, into pixels of the screen area, with y up from its
// bottom. With a 400x800 window, an 800x1600 output and the area filling it, (100, 200) becomes
// (200, 1600 - 400) = (200, 1200). Nothing is clamped: a point on the bars beside the area comes
// out negative or beyond its size.
Vec2 WindowBackend::ToScreen(float x, float y) const {
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    int ow = 0;
    int oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    float kx = static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    float ky = static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    PixelArea area = ScreenArea();
    return {x * kx - static_cast<float>(area.x), static_cast<float>(area.y + area.h) - y * ky};
}

void WindowBackend::ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning("window: full screen {}: {}", full ? "could not be left" : "refused", SDL_GetError());
    redraw_ = true;
}

// Has to run before each Draw, as Render and SaveScreenshot do, because the area moves when the
// window is resized or goes full screen.
void WindowBackend::UseScreenArea() {
    PixelArea area = ScreenArea();
    SDL_Rect viewport{area.x, area.y, area.w, area.h};
    SDL_RenderSetViewport(renderer_, &viewport);
}

// Gives the pointer's index in pointers_, or -1 if it is not down and `allocate` is false. A new
// pointer takes the first free slot: with fingers A and B at 0 and 1, lifting A and putting down C
// gives C the 0, while B keeps its 1.
int WindowBackend::PointerId(SDL_FingerID pointer, bool allocate) {
    auto it = std::find(pointers_.begin(), pointers_.end(), pointer);
    if (it == pointers_.end()) {
        if (!allocate)
            return -1;
        it = std::find(pointers_.begin(), pointers_.end(), std::nullopt);
        // The insert may move the vector's storage, so its returned iterator replaces the old one.
        if (it == pointers_.end())
            it = pointers_.insert(pointers_.end(), std::nullopt);
        *it = pointer;
    }
    return static_cast<int>(it - pointers_.begin());
}

// The slot is emptied, not erased: erasing would shift the ids of the pointers after it while they
// are still down.
void WindowBackend::ReleasePointer(int id) {
    pointers_[static_cast<size_t>(id)].reset();
}

// Returns false only for a request to quit.
bool WindowBackend::HandleEvent(Engine& engine, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        // The graphics device was lost (a phone's GL context, a display driver's reset): every texture
        // the caches hold is gone with it.
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            RebuildTextures();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetAway(engine, kAwaySystem, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetAway(engine, kAwaySystem, false);
            break;
        case SDL_WINDOWEVENT:
            // Two switches look at the same window event: this one marks the picture as possibly
            // lost, the next keeps track of whether the player is away. Restoring or a change of
            // focus counts in both.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    redraw_ = true;
                    break;
                default:
                    break;
            }
            switch (e.window.event) {
                // Going off screen takes the focus with it, and coming back counts as back even before
                // the focus returns (a desktop without a window manager never gives it back).
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetAway(engine,
                            e.window.event == SDL_WINDOWEVENT_MINIMIZED ? kAwayMinimized : kAwayHidden, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Drops a running grace period too, or PumpEvents would pause a window that is
                    // already back.
                    focusLostAt_.reset();
                    SetAway(engine, kAwayUnfocused, false);
                    // Minimized and hidden are separate reasons, and each is cleared only by its
                    // own opposite; a window that was both stays paused until both are gone.
                    SetAway(engine, e.window.event == SDL_WINDOWEVENT_SHOWN ? kAwayHidden : kAwayMinimized,
                            false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A window already off screen is paused for that reason, so losing the focus
                    // starts no grace period.
                    if (!(away_ & (kAwayMinimized | kAwayHidden)))
                        focusLostAt_ = NowSeconds();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLostAt_.reset();
                    SetAway(engine, kAwayUnfocused, false);
                    break;
                default:
                    break;
            }
            // SDL sends SIZE_CHANGED for every change of size, whoever caused it, and RESIZED only
            // in addition to it, so this one event is enough.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                engine.SetScreenSize(OutputSize());
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode code = e.key.keysym.sym;
            bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
            // Tested before KeyOf, so that Alt+Enter does not reach the game as Enter. Repeats of
            // a held shortcut are swallowed; otherwise the window would flip back and forth.
            if (code == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                if (!e.key.repeat)
                    ToggleFullscreen();
            } else if (std::optional<Key> key = KeyOf(code)) {
                engine.input.KeyDown(*key);
            }
            break;
        }
        case SDL_KEYUP:
            if (std::optional<Key> key = KeyOf(e.key.keysym.sym))
                engine.input.KeyUp(*key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as made-up mouse events under SDL_TOUCH_MOUSEID. They are
            // skipped here and below, since the finger events already bring the same touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                engine.input.PointerDown(PointerId(kMouse, true),
                                         ToScreen(Centre(e.button.x), Centre(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // The mouse has an id only between press and release, so moving it with no button down
            // reports nothing.
            if (int id = PointerId(kMouse, false);
                id >= 0 && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                engine.input.PointerMove(id, ToScreen(Centre(e.motion.x), Centre(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (int id = PointerId(kMouse, false);
                id >= 0 && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // The engine hears of the release before the slot is freed for another pointer.
                engine.input.PointerUp(id, ToScreen(Centre(e.button.x), Centre(e.button.y)));
                ReleasePointer(id);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch going down gets a new id; a move or lift of a finger not known to be
            // down is dropped.
            int id = PointerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            int ww = 1;
            int wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so they are first scaled to
            // window units: 0.5 across a window 400 wide is 200.
            Vec2 at = ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN)
                engine.input.PointerDown(id, at);
            if (e.type == SDL_FINGERMOTION)
                engine.input.PointerMove(id, at);
            if (e.type == SDL_FINGERUP) {
                engine.input.PointerUp(id, at);
                ReleasePointer(id);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

// Returns false once a quit was seen, but still handles the rest of the queue. The size is set
// first, so that input is handled against the current screen.
bool WindowBackend::PumpEvents(Engine& engine) {
    engine.SetScreenSize(OutputSize());
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!HandleEvent(engine, event))
            open = false;
    // A click on another window for a moment is not leaving the game; staying away is.
    if (focusLostAt_ && NowSeconds() - *focusLostAt_ >= kUnfocusedGrace) {
        // Checked after the queue is drained, so a focus regained in the same batch cancels the
        // pause. The reset makes it fire once per loss.
        focusLostAt_.reset();
        SetAway(engine, kAwayUnfocused, true);
    }
    return open;
}

// Each reason is a bit of its own, and the engine runs only when none is set: coming back from the
// system's background does not resume a window that is still minimized.
void WindowBackend::SetAway(Engine& engine, int reason, bool away) {
    away_ = away ? (away_ | reason) : (away_ & ~reason);
    engine.SetApplicationPaused(away_ != 0);
}

void WindowBackend::Render(Engine& engine) {
    // Kept for SaveScreenshot, so the engine has to outlive any later call to that.
    lastEngine_ = &engine;
    engine.SetScreenSize(OutputSize());
    // A picture that may be gone is forgotten, so the frame draws and repaints all of it.
    if (redraw_)
        scene_->ForgetPicture();
    UseScreenArea();
    if (scene_->Draw(engine.scene(), engine.screenSize(), true))
        Present();
    // Cleared only after Present, which reads it to choose between the whole window and the
    // painted parts.
    redraw_ = false;
}

void WindowBackend::Present() {
    // The software renderer draws into the window's own pixels: only what the frame painted is sent to
    // the display, not the whole window every frame. A picture that may be gone is sent whole.
    std::vector<SDL_Rect> rects;
    if (keepsPixels_ && !redraw_)
        rects = PresentedRects(scene_->paintedAreas(), ScreenArea());
    // Empty when the renderer keeps no pixels, when the picture may be lost, or when no rectangles
    // came back; each of these presents the whole window.
    if (rects.empty()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // SDL queues drawing commands. Without the flush, the rectangles would be sent before the
    // frame was drawn into the window's pixels.
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

// Ends a WaitEvents early. SDL copies the event and lets any thread push one; HandleEvent ignores
// it.
void WindowBackend::WakeUp() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

void WindowBackend::WaitEvents(double seconds) {
    if (focusLostAt_)  // wake in time to notice that the player stayed away
        seconds = std::min(seconds, std::max(0.0, *focusLostAt_ + kUnfocusedGrace - NowSeconds()));
    // With null, the event stays in the queue for PumpEvents. At least 1 ms is waited: 0.0004 s
    // would be cut to 0, which returns at once and would make a waiting loop spin.
    SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(seconds * 1000)));
}

// Returns false until a first Render has set the engine. The picture takes the size of the screen
// area, so the bars of full screen are not part of it.
bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    if (!lastEngine_)
        return false;
    // The presented picture is gone; the same scene is drawn again and read back before showing.
    Vec2 size = OutputSize();
    UseScreenArea();
    scene_->Draw(lastEngine_->scene(), size);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                                       32, SDL_PIXELFORMAT_ARGB8888);
    // The steps stop at the first failure, so the pixels are not touched when the surface could
    // not be made, and nothing is saved when reading them failed.
    bool ok =
        shot &&
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        LogWarning("screenshot {} not written: {}", file.string(), SDL_GetError());
    if (shot)
        SDL_FreeSurface(shot);
    return ok;
}

// A steady clock, so setting the system's time cannot shorten or stretch the grace period. Its
// start is arbitrary: only differences between two calls mean anything.
double WindowBackend::NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The functions capture nothing, so they do not depend on this backend's lifetime. Each logs SDL's
// error and returns false on failure.
void WindowBackend::InstallDesktopServices(Engine& engine) {
    engine.desktop.openUrl = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0)
            return true;
        LogError("window: cannot open {}: {}", url, SDL_GetError());
        return false;
    };
    engine.desktop.setClipboardText = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0)
            return true;
        LogError("window: cannot set the clipboard: {}", SDL_GetError());
        return false;
    };
}

}  // namespace engine
