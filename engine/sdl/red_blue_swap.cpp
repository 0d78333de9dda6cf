/*
 * Exchanges the lowest and third bytes of 32-bit pixels row by row, following each surface's own
 * pitch. A word is read before its place is written, which is why both surfaces may be the same.
 */
#include "engine/sdl/red_blue_swap.h"

#include <cstddef>

namespace engine {

void SwapRedAndBlue(const SDL_Surface& from, SDL_Surface& to) {
    for (int y = 0; y < from.h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) +
                                                         static_cast<ptrdiff_t>(y) * from.pitch);
        auto* out =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(to.pixels) + static_cast<ptrdiff_t>(y) * to.pitch);
        for (int x = 0; x < from.w; ++x) {
            const Uint32 p = in[x];
            // Alpha and green stay put: 0xFF112233 becomes 0xFF332211.
            out[x] = (p & 0xFF00FF00) | ((p >> 16) & 0xFF) | ((p & 0xFF) << 16);
        }
    }
}

}  // namespace engine
