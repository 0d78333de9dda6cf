// Tints baked into pictures: a white picture multiplied by a colour once, in the renderer's own pixel
// format, so drawing it needs neither colour modulation nor a format conversion, the slow paths of a
// software renderer. Modulation stays for tints that change from frame to frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A colour as four bytes, red in the high one; the bytes SDL's colour modulation would use.
uint32_t PackColor(Color c);

// A copy of `white` (32 bits per pixel, any channel order) in `format`, every channel multiplied by the
// colour's as SDL's modulation does (c * m / 255). Null when the surface cannot be made.
SDL_Surface* Tinted(SDL_Surface* white, uint32_t rgba, Uint32 format);
// The same as a texture of `renderer`, alpha-blended and linearly filtered. The software renderer's
// texture is pixels in memory: the tint is written straight into them, instead of into a picture first
// that is copied into a texture cleared for it and freed.
SDL_Texture* TintedTexture(SDL_Renderer* renderer, SDL_Surface* white, uint32_t rgba, Uint32 format);

// The colours one picture was drawn in during the last drawn frame and this one. A colour drawn in two
// frames running is steady and worth baking; one that is new every frame belongs to an animation.
class TintHistory {
  public:
    // Notes the colour for this frame; answers whether it was drawn in the previous frame too.
    bool Steady(uint32_t rgba, int64_t frame);

  private:
    int64_t frame_ = -2;
    std::vector<uint32_t> previous_;
    std::vector<uint32_t> current_;
};

}  // namespace engine
