#include "engine/sdl/svg_raster.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <string>

#include "engine/sdl/red_blue_swap.h"

namespace engine {

SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h, Uint32 format) {
    // The loader keeps the document's aspect; giving the root an explicit size with no aspect
    // preservation makes it fill the requested box instead. Attributes written last win.
    size_t root = svg.find("<svg");
    size_t close = root == std::string_view::npos ? root : svg.find('>', root);
    if (close == std::string_view::npos)
        return nullptr;
    size_t at = close > 0 && svg[close - 1] == '/' ? close - 1 : close;
    std::string sized(svg.substr(0, at));
    sized += fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", w, h);
    sized += svg.substr(at);
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!raster || raster->format->format == format)
        return raster;
    // The loader's ABGR words as ARGB ones: red and blue change places. SDL's own conversion takes its
    // generic path for this pair, some 3 ns a pixel, a tenth of the raster of a tile.
    SDL_Surface* converted = nullptr;
    if (raster->format->format == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_CreateRGBSurfaceWithFormat(0, raster->w, raster->h, 32, format);
        if (converted)
            SwapRedAndBlue(*raster, *converted);
    } else {
        converted = SDL_ConvertSurfaceFormat(raster, format, 0);
    }
    SDL_FreeSurface(raster);
    return converted;
}

}  // namespace engine
