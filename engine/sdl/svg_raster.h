// SVG pictures rasterised at the pixel size they are drawn at, in the pixel format textures are kept in.
#pragma once

#include <SDL.h>

#include <string_view>

namespace engine {

// An SVG document rasterised to exactly w x h pixels, its view box stretched to fill them, in `format`
// (32 bits a pixel). Null when the document cannot be read.
SDL_Surface* RasteriseSvg(std::string_view svg, int w, int h, Uint32 format);

}  // namespace engine
