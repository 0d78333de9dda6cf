// Whether a renderer is SDL's software one, which draws into pixels in memory: the window's own, kept
// between presents, or a surface's. Its slow paths are what several pieces work around.
#pragma once

#include <SDL.h>

namespace engine {

bool IsSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace engine
