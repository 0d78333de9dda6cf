// ARGB8888 and ABGR8888 are the same 32-bit word with red and blue in each other's place.
#pragma once

#include <SDL.h>

namespace engine {

// The pixels of `from` (32 bits a pixel) into `to`, of the same size and possibly `from` itself, with
// the bytes of red and blue changing places: one format's pixels as the other's.
void SwapRedAndBlue(const SDL_Surface& from, SDL_Surface& to);

}  // namespace engine
