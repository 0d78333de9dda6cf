#include "engine/sdl/window_icon.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/sdl/asset_dir.h"

namespace engine {

void SetWindowIcon(SDL_Window* window) {
    // Large enough for a desktop's biggest task-list icon; the window manager scales it down.
    constexpr int kPixels = 256;
    std::filesystem::path file = FindAssetDir() / "icon.svg";
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kPixels, kPixels) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!icon) {
        LogWarning("{}: no window icon: {}", file.string(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace engine
