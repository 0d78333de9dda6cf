// The platform back end the app runs on: a desktop window, or headless off-screen rendering. Free of SDL
// types, so the app can include it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Engine;

struct BackendOptions {
    bool headless = false;
    Vec2 size{720, 1280};    // headless: the picture; window: used only when sizeGiven
    bool sizeGiven = false;  // otherwise the window fits the desktop (portrait, 9:16)
    std::string title = "Lumatile";
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Feeds this frame's input and window events to the engine; false when the player closed the window.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Draws the engine's scene and shows it. The window skips a frame that would show the same picture
    // as the one on the screen, unless the window was uncovered, resized or focused since.
    virtual void Render(Engine& engine) = 0;
    // The next frame must be drawn whether anything changes or not: the window has not shown a picture
    // since it was opened, uncovered or resized, or the last one was drawn with stand-ins.
    virtual bool NeedsFrame() const { return false; }
    // Sleeps until an event arrives or `seconds` pass, leaving the event for PumpEvents.
    virtual void WaitEvents(double /*seconds*/) {}
    // Ends a WaitEvents early; safe to call from any thread.
    virtual void WakeUp() {}
    // How many drawn frames painted the whole screen, for benchmarks.
    virtual int64_t WholeRepaints() const { return 0; }
    // Writes the last rendered frame as a PNG file.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Monotonic wall clock in seconds.
    virtual double NowSeconds() = 0;
    // Gives the engine the desktop's browser and clipboard; headless has neither.
    virtual void InstallDesktopServices(Engine& /*engine*/) {}
};

// The window back end, or the headless one; null (logged) when the window cannot be made.
std::unique_ptr<Backend> CreateBackend(const BackendOptions& options);

}  // namespace engine
