// A picture blended with colour and alpha modulation straight into a software renderer's pixels. SDL's
// software renderer makes that copy with its generic blitter, one channel of one pixel at a time, about
// five times as slow as a plain blend (a fading button, icon or number at 1440x3120 cost more than the
// rest of its frame). Here the same sums, with the same rounding, are done for eight channels at once.
#pragma once

#include <SDL.h>

namespace engine {

// Blends `picture` (ARGB8888, `src` of it) onto `target` (ARGB8888 or RGB888) at `at` (src's size),
// within `clip`, as SDL_RenderCopy of a texture of it with blend mode BLEND and modulation `mod` would;
// answers false, having drawn nothing, for what it does not blend (other formats, no modulation at all,
// a target that must be locked, a processor without 128-bit integer lanes).
bool BlendModulated(const SDL_Surface& picture, const SDL_Rect& src, SDL_Surface& target, SDL_Point at,
                    const SDL_Rect& clip, SDL_Color mod);

}  // namespace engine
