// The desktop back end: a resizable portrait window, its renderer, and mouse, touch and window events
// turned into engine input. F11 and Alt+Enter switch full screen, where the game keeps the phone's shape in
// the middle.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/letterbox.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/font_faces.h"
#include "engine/sdl/scene_renderer.h"

namespace engine {

class WindowBackend : public Backend {
  public:
    // Null (logged) when no window can be opened.
    static std::unique_ptr<WindowBackend> Open(const BackendOptions& options);
    ~WindowBackend() override;

    bool PumpEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    bool NeedsFrame() const override { return redraw_ || scene_->unsettled(); }
    int64_t WholeRepaints() const override { return scene_->wholeRepaints(); }
    void WaitEvents(double seconds) override;
    void WakeUp() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    double NowSeconds() override;
    void InstallDesktopServices(Engine& engine) override;

  private:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, FontFaces faces);
    // Drops every cached texture and the scene renderer that holds them, and starts a new one.
    void RebuildTextures();
    // One event; false when it asks to quit.
    bool HandleEvent(Engine& engine, const SDL_Event& event);
    // Where the game draws in the renderer's output: all of it, or in full screen the phone's shape.
    PixelArea ScreenArea() const;
    // The game's screen size: ScreenArea's.
    Vec2 OutputSize() const;
    // Window coordinates (points, from the top-left) to screen pixels (from the bottom-left of the
    // game's area).
    Vec2 ToScreen(float x, float y) const;
    // The middle of a mouse event's point.
    static float Centre(int point) { return static_cast<float>(point) + 0.5f; }
    void ToggleFullscreen();
    // Points the renderer at the game's area (a resize puts the viewport back on the whole output).
    void UseScreenArea();
    // Shows the frame just drawn.
    void Present();
    // The engine's id of a pointer (a finger, or kMouse): the lowest id free when it went down, so the
    // first finger on the screen is 0, as on a phone, and the mouse is 0 unless a finger holds it. -1:
    // not down (and not allocated).
    int PointerId(SDL_FingerID pointer, bool allocate);
    void ReleasePointer(int id);
    static constexpr SDL_FingerID kMouse = INT64_MIN;
    // The app is in the background while any reason holds: minimised, hidden, unfocused for longer than
    // kUnfocusedGrace, or the system's will-enter-background.
    void SetAway(Engine& engine, int reason, bool away);

    static constexpr int kAwayMinimized = 1;
    static constexpr int kAwayHidden = 2;
    static constexpr int kAwayUnfocused = 4;
    static constexpr int kAwaySystem = 8;
    static constexpr double kUnfocusedGrace = 1;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    FontFaces faces_;
    bool keepsPixels_;  // the renderer draws into the window's own pixels, which stay between presents
    std::optional<SceneRenderer> scene_;
    Engine* lastEngine_ = nullptr;
    bool redraw_ = true;  // the picture on the screen may be gone: draw the next frame whatever it holds
    std::vector<std::optional<SDL_FingerID>> pointers_;  // index: the engine's finger id
    int away_ = 0;
    std::optional<double> focusLostAt_;
};

}  // namespace engine
