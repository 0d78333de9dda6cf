// A picture rasterised in the format textures are kept in has the pixels SDL's own conversion of the
// loader's raster has, every channel of every pixel, in the formats of a picture in memory and of a
// window; and it fills the size asked for, whatever the document's aspect.
#include "engine/sdl/svg_raster.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Red, green and blue that differ, a gradient and half-transparent edges.
const std::string kDocument =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 20">)svg"
    R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#d2691e"/>)svg"
    R"svg(<stop offset="1" stop-color="#1e90ff" stop-opacity="0.4"/></linearGradient></defs>)svg"
    R"svg(<rect x="1.5" y="1.5" width="37" height="17" rx="6" fill="url(#g)"/>)svg"
    R"svg(<circle cx="12" cy="10" r="5.3" fill="#7fff00" fill-opacity="0.7"/></svg>)svg";

TEST(SvgRaster, ThePixelsOfSdlsOwnConversionAtTheSizeAskedFor) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* raster = RasteriseSvg(kDocument, 37, 29, format);
        ASSERT_TRUE(raster);
        EXPECT_EQ(raster->format->format, format);
        EXPECT_EQ(raster->w, 37);
        EXPECT_EQ(raster->h, 29);
        // The loader's own raster of the same sized document, converted by SDL.
        const std::string sized =
            R"(<svg width="37" height="29" preserveAspectRatio="none")" + kDocument.substr(4);
        SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 37, 29);
        SDL_RWclose(rw);
        ASSERT_TRUE(loaded);
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, format, 0);
        SDL_FreeSurface(loaded);
        int differ = 0;
        int seen = 0;
        for (int y = 0; y < raster->h; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(raster->pixels) +
                                                            y * raster->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) +
                                                            y * expected->pitch);
            for (int x = 0; x < raster->w; ++x) {
                differ += a[x] != b[x];
                seen += (a[x] & 0xFFFFFF) != 0;
            }
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(seen, 37 * 29 / 2) << "the picture drew";
        SDL_FreeSurface(expected);
        SDL_FreeSurface(raster);
    }
}

}  // namespace
}  // namespace engine
