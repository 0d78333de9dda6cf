#include "engine/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/scene_renderer.h"

namespace engine {

// Made at the first picture: a scripted run that reads none never pays for the frame, the renderer or
// the fonts.
struct HeadlessBackend::Impl {
    bool made = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::optional<SceneRenderer> scene;

    void Make(Vec2 size) {
        if (std::exchange(made, true))
            return;
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (surface)
            renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            LogError("headless renderer could not be made: {}", SDL_GetError());
            return;
        }
        scene.emplace(renderer);
    }

    ~Impl() {
        scene.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

HeadlessBackend::HeadlessBackend(Vec2 size) : size_(size), impl_(std::make_unique<Impl>()) {}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PumpEvents(Engine& engine) {
    engine.SetScreenSize(size_);
    return true;
}

void HeadlessBackend::Render(Engine& engine) {
    engine.SetScreenSize(size_);
    RenderScene(engine.scene());
}

bool HeadlessBackend::RenderScene(Scene& scene, bool onlyIfChanged) {
    impl_->Make(size_);
    if (!impl_->scene || !impl_->scene->Draw(scene, size_, onlyIfChanged))
        return false;
    SDL_RenderPresent(impl_->renderer);
    return true;
}

bool HeadlessBackend::NeedsFrame() const {
    return impl_->scene && impl_->scene->unsettled();
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    impl_->Make(size_);
    if (!impl_->surface)
        return false;
    if (IMG_SavePNG(impl_->surface, file.c_str()) != 0) {
        LogWarning("screenshot {} not written: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

double HeadlessBackend::NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Color HeadlessBackend::PixelAt(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(s->h - 1 - y) * s->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
