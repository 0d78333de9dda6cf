#include "engine/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <optional>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/red_blue_swap.h"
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
        scene.emplace(renderer, true);
        scene->DrawInto(surface);
    }

    // A new size makes a new picture at the next frame drawn.
    void Unmake() {
        scene.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
        made = false;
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
    FollowScreen(engine);
    return true;
}

void HeadlessBackend::Render(Engine& engine) {
    FollowScreen(engine);
    RenderScene(engine.scene());
}

void HeadlessBackend::FollowScreen(Engine& engine) {
    if (!sized_) {
        sized_ = true;
        engine.SetScreenSize(size_);
        return;
    }
    Vec2 size = engine.screenSize();
    if (size.x == size_.x && size.y == size_.y)
        return;
    size_ = size;
    impl_->Unmake();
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

int64_t HeadlessBackend::WholeRepaints() const {
    return impl_->scene ? impl_->scene->wholeRepaints() : 0;
}

bool HeadlessBackend::SaveScreenshot(const std::filesystem::path& file) {
    impl_->Make(size_);
    SDL_Surface* frame = impl_->surface;
    if (!frame)
        return false;
    // The PNG writer takes red, green, blue, alpha bytes and would convert the frame into a copy as large
    // as itself: instead red and blue swap places in the frame for the save (SDL's ABGR8888 is that byte
    // order) and swap back after it.
    SwapRedAndBlue(*frame, *frame);
    SDL_Surface* bytes = SDL_CreateRGBSurfaceWithFormatFrom(frame->pixels, frame->w, frame->h, 32,
                                                            frame->pitch, SDL_PIXELFORMAT_ABGR8888);
    bool saved = bytes && IMG_SavePNG(bytes, file.c_str()) == 0;
    if (!saved)
        LogWarning("screenshot {} not written: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(bytes);
    SwapRedAndBlue(*frame, *frame);
    return saved;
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
