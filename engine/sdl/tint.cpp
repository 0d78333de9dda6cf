/*
 * Packs colours into bytes, multiplies surfaces by them and tells steady colours from changing
 * ones. The packed value links these steps: Tinted unpacks it in PackColor's order, and Steady
 * compares it whole, so colours that round to the same bytes count as one.
 */
#include "engine/sdl/tint.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint32 Byte(float v) {
    return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

uint32_t PackColor(Color c) {
    return Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a);
}

SDL_Surface* Tinted(SDL_Surface* white, uint32_t rgba, Uint32 format) {
    if (!white)
        return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(white, format, 0);
    // The loop below reads and writes whole Uint32 pixels, so other pixel sizes are refused.
    // SDL_FreeSurface accepts null.
    if (!out || out->format->BytesPerPixel != 4) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    const SDL_PixelFormat& f = *out->format;
    // Each channel's factor at its own bit position; a format without alpha keeps none.
    const Uint32 factors[4] = {rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF};
    const Uint32 masks[4] = {f.Rmask, f.Gmask, f.Bmask, f.Amask};
    const Uint8 shifts[4] = {f.Rshift, f.Gshift, f.Bshift, f.Ashift};
    for (int y = 0; y < out->h; ++y) {
        // Rows are pitch bytes apart, which may be more than four times the width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                              static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            Uint32 q = 0;
            for (int c = 0; c < 4; ++c) {
                if (!masks[c])
                    continue;
                Uint32 v = (p & masks[c]) >> shifts[c];
                // 200 times 128 / 255 gives 100; the result never exceeds v, so it stays inside
                // its mask.
                q |= (v * factors[c] / 255) << shifts[c];
            }
            row[x] = q;
        }
    }
    return out;
}

bool TintHistory::Steady(uint32_t rgba, int64_t frame) {
    if (frame != frame_) {
        // Only directly following frames count: a colour drawn in frames 10 and 12 is not steady.
        if (frame == frame_ + 1)
            previous_.swap(current_);
        else
            previous_.clear();
        current_.clear();
        frame_ = frame;
    }
    if (std::find(current_.begin(), current_.end(), rgba) == current_.end())
        current_.push_back(rgba);
    return std::find(previous_.begin(), previous_.end(), rgba) != previous_.end();
}

}  // namespace engine
