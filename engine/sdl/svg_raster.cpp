#include "engine/sdl/svg_raster.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <string>

namespace engine {
namespace {

// The loader's ABGR words as ARGB ones: red and blue change places. SDL's own conversion takes its
// generic path for this pair, some 3 ns a pixel, a tenth of the raster of a tile.
SDL_Surface* RgbaToArgb(const SDL_Surface& rgba) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, rgba.w, rgba.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!argb)
        return nullptr;
    for (int y = 0; y < rgba.h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba.pixels) +
                                                           static_cast<ptrdiff_t>(y) * rgba.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) +
                                             static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < rgba.w; ++x) {
            const Uint32 p = from[x];
            to[x] = (p & 0xFF00FF00) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16);
        }
    }
    return argb;
}

}  // namespace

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
    SDL_Surface* converted =
        raster->format->format == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888
            ? RgbaToArgb(*raster)
            : SDL_ConvertSurfaceFormat(raster, format, 0);
    SDL_FreeSurface(raster);
    return converted;
}

}  // namespace engine
