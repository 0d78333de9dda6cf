/*
 * Tests the flags SDL reports; a null renderer or failed query answers false.
 */
#include "engine/sdl/software_renderer.h"

namespace engine {

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace engine
