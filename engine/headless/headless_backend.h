// The headless back end: no window and no video driver; frames are drawn by SDL's software renderer
// into a picture in memory, which can be saved or read pixel by pixel.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/math.h"
#include "engine/sdl/backend.h"

namespace engine {

class Scene;

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Vec2 size);
    ~HeadlessBackend() override;

    // No events exist. The first call sets the engine's screen size to the picture's; after that the
    // picture follows the engine's size, which a script changes as a window's size change would.
    bool PumpEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    double NowSeconds() override;

    bool NeedsFrame() const override;
    int64_t WholeRepaints() const override;

    // Draws a scene that has no engine (tools, tests). With onlyIfChanged it skips a frame that would
    // show the picture already drawn, as the window does; answers whether it drew.
    bool RenderScene(Scene& scene, bool onlyIfChanged = false);
    // A pixel of the last frame; (0, 0) is the bottom-left one, like screen coordinates.
    Color PixelAt(int x, int y) const;

  private:
    void FollowScreen(Engine& engine);

    struct Impl;
    Vec2 size_;
    bool sized_ = false;  // the engine has been given the picture's size
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
