/*
 * Multiplies white pictures by a colour, once, into pixels of a chosen format. PackColor gives the
 * four-byte colour that the rest works with; TintInto does the arithmetic for both Tinted, which
 * yields a surface, and TintedTexture, which writes into a locked texture where the software
 * renderer allows it and otherwise goes through Tinted. TintHistory is separate from the pixels:
 * it tells callers whether a colour has been drawn in two consecutive frames.
 */
#include "engine/sdl/tint.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sdl/raster_set.h"
#include "engine/sdl/software_renderer.h"

namespace engine {
namespace {

// Out-of-range values are clamped first, then rounded to nearest: 0.5 gives 127.5 and so 128.
Uint32 Byte(float v) {
    return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The pixels of `in`, in the format `f`, multiplied by the colour into `pixels` (rows `pitch` bytes
// apart), which may be `in`'s own.
void TintInto(const SDL_Surface& in, const SDL_PixelFormat& f, uint32_t rgba, void* pixels, int pitch) {
    // Each channel's factor at its own bit position; a format without alpha keeps none.
    const Uint32 factors[4] = {rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF};
    const Uint32 masks[4] = {f.Rmask, f.Gmask, f.Bmask, f.Amask};
    const Uint8 shifts[4] = {f.Rshift, f.Gshift, f.Bshift, f.Ashift};
#if defined(__SSE2__)
    // The factor of each byte of a pixel, when every channel is a whole byte.
    bool bytes = true;
    // Indexed by byte position in memory: in ARGB8888 blue has shift 0 and goes to 0, alpha has
    // shift 24 and goes to 3. A channel the format lacks keeps factor 0, which clears its byte, as
    // the scalar loop does.
    short byteFactors[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        if (!masks[c])
            continue;
        bytes = bytes && shifts[c] % 8 == 0 && masks[c] == Uint32{0xFF} << shifts[c];
        if (bytes)
            byteFactors[shifts[c] / 8] = static_cast<short>(factors[c]);
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i factor = _mm_set_epi16(byteFactors[3], byteFactors[2], byteFactors[1], byteFactors[0],
                                         byteFactors[3], byteFactors[2], byteFactors[1], byteFactors[0]);
    // Each byte times its factor, divided by 255 exactly as (v + 1 + (v >> 8)) >> 8 divides every product
    // of two bytes.
    auto scale = [&](__m128i v) {
        // Nothing overflows 16 unsigned bits: the largest product, 255 * 255 = 65025, becomes
        // 65025 + 1 + 254 = 65280, and 65280 >> 8 is 255.
        v = _mm_mullo_epi16(v, factor);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
#endif
    for (int y = 0; y < in.h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in.pixels) +
                                                           static_cast<ptrdiff_t>(y) * in.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at once.
        if (bytes) {
            for (; x + 4 <= in.w; x += 4) {
                // The four pixels are loaded before the store to the same columns, which is what
                // lets source and target be one buffer. Rows need no 16-byte alignment.
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
                const __m128i lo = scale(_mm_unpacklo_epi8(p, zero));
                const __m128i hi = scale(_mm_unpackhi_epi8(p, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_packus_epi16(lo, hi));
            }
        }
#endif
        // Takes the up to three pixels left over from the blocks of four, or whole rows when a
        // channel is not a whole byte or SSE2 is absent. It rounds down just as the vector path
        // does, so both give the same result.
        for (; x < in.w; ++x) {
            Uint32 p = from[x];
            Uint32 q = 0;
            for (int c = 0; c < 4; ++c) {
                if (!masks[c])
                    continue;
                Uint32 v = (p & masks[c]) >> shifts[c];
                q |= (v * factors[c] / 255) << shifts[c];
            }
            to[x] = q;
        }
    }
}

}  // namespace

// Opaque red packs to 0xFF0000FF, whatever the order of channels in the picture's format.
uint32_t PackColor(Color c) {
    return Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a);
}

SDL_Surface* Tinted(SDL_Surface* white, uint32_t rgba, Uint32 format) {
    if (!white)
        return nullptr;
    // A white picture already in the format is read as it is, not copied first.
    const bool same = white->format->format == format && white->format->BytesPerPixel == 4;
    // With equal formats the new surface is only a target, filled from `white`; otherwise it
    // already holds the converted picture and is tinted in place. Either way `white` is left
    // unchanged and the caller owns the result.
    SDL_Surface* out = same ? SDL_CreateRGBSurfaceWithFormat(0, white->w, white->h, 32, format)
                            : SDL_ConvertSurfaceFormat(white, format, 0);
    // TintInto reads and writes whole 32-bit words, so other pixel sizes are refused.
    if (!out || out->format->BytesPerPixel != 4) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    TintInto(same ? *white : *out, *out->format, rgba, out->pixels, out->pitch);
    return out;
}

SDL_Texture* TintedTexture(SDL_Renderer* renderer, SDL_Surface* white, uint32_t rgba, Uint32 format) {
    if (!white)
        return nullptr;
    // Writing straight into the texture needs the source in `format` already, because TintInto
    // multiplies but does not convert.
    if (!IsSoftwareRenderer(renderer) || white->format->format != format || white->format->BytesPerPixel != 4)
        return TextureFromSurface(renderer, Tinted(white, rgba, format));
    // Streaming access is what permits the lock; the tint then writes every pixel of the picture,
    // so the old contents of the locked memory do not matter.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, white->w, white->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture)
            SDL_DestroyTexture(texture);
        return nullptr;
    }
    TintInto(*white, *white->format, rgba, pixels, pitch);
    SDL_UnlockTexture(texture);
    return Blended(texture);
}

bool TintHistory::Steady(uint32_t rgba, int64_t frame) {
    if (frame != frame_) {
        // Only the directly following frame inherits the colours. A colour seen in frames 10 and
        // 11 is steady in 11; seen next in 13, it starts over.
        if (frame == frame_ + 1)
            previous_.swap(current_);
        else
            previous_.clear();
        current_.clear();
        frame_ = frame;
    }
    if (std::find(current_.begin(), current_.end(), rgba) == current_.end())
        current_.push_back(rgba);
    // Only the previous frame counts, so drawing a colour twice within one frame does not make it
    // steady.
    return std::find(previous_.begin(), previous_.end(), rgba) != previous_.end();
}

}  // namespace engine
