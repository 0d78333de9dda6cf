#include "engine/sdl/window_icon.h"

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/sdl/asset_files.h"

namespace engine {

void SetWindowIcon(SDL_Window* window) {
    // Large enough for a task list or a window switcher on a doubled-density screen; the window manager
    // scales it down. SDL keeps its own copy for as long as the window is open: at 256 pixels a side it
    // was 256 KB. An installed game's desktop entry points the desktop at the SVG itself.
    constexpr int kPixels = 128;
    AssetFiles assets = AssetFiles::OfThisBuild();
    FileText why;
    SDL_RWops* rw = assets.Open("icon.svg", kSpriteLimit, why);
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, kPixels, kPixels) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!icon) {
        LogWarning("{}: no window icon: {}", assets.Describe("icon.svg"), rw ? SDL_GetError() : why.reason);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace engine
