/*
 * Blends a rectangle of 32-bit pixels under modulation. BlendModulated first declines the formats
 * and cases it does not handle, then clips once and hands BlendRow a pair of row pointers at a
 * time, so the row loop needs no bounds checks. BlendRow takes two pixels at a time and gives an
 * odd last one to BlendPixel, so the two must round alike. Without SSE2 only the entry point
 * remains, and it declines.
 */
#include "engine/sdl/modulated_blend.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if defined(__SSE2__)
// x / 255 rounded down, exactly, for every x up to 255 * 255, in sixteen bits.
inline uint32_t Div255(uint32_t x) {
    // At 254 the sum is 255 and gives 0, at 255 it is 256 and gives 1; at 65025 it is 65280 and
    // gives 255, still below 65536, which the 16-bit lanes rely on.
    return (x + 1 + (x >> 8)) >> 8;
}

// One pixel with SDL's sums: the source's channels modulated, its colour multiplied by its alpha, then
// blended over the target's.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, SDL_Color m, bool alpha) {
    uint32_t a = Div255((s >> 24) * m.a);
    uint32_t r = Div255(Div255(((s >> 16) & 0xFF) * m.r) * a);
    uint32_t g = Div255(Div255(((s >> 8) & 0xFF) * m.g) * a);
    uint32_t b = Div255(Div255((s & 0xFF) * m.b) * a);
    // No colour exceeds a after the multiplication, so adding at most k keeps it within 255 and
    // nothing carries into the neighbouring channel. White at alpha 128 over white gives 128 + 127
    // = 255.
    uint32_t k = 255 - a;
    r += Div255(k * ((d >> 16) & 0xFF));
    g += Div255(k * ((d >> 8) & 0xFF));
    b += Div255(k * (d & 0xFF));
    uint32_t out = r << 16 | g << 8 | b;
    return alpha ? out | (a + Div255(k * (d >> 24))) << 24 : out;
}

inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// One row, two pixels at a time in eight 16-bit lanes (blue, green, red, alpha of each).
void BlendRow(const uint32_t* s, uint32_t* d, int n, SDL_Color m, bool alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
    const __m128i full = _mm_set1_epi16(255);
    // Alpha multiplies the colour channels; the alpha lane is multiplied by 255, which keeps it.
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    // An RGB888 target gets a zero top byte, as BlendPixel leaves it.
    const __m128i keepAlpha = _mm_set1_epi32(alpha ? -1 : 0x00FFFFFF);
    int x = 0;
    for (; x + 2 <= n; x += 2) {
        __m128i src = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + x)), zero);
        __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + x)), zero);
        // The low half of the product is enough, since 255 * 255 fits in sixteen unsigned bits.
        src = Div255(_mm_mullo_epi16(src, mod));
        __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
        src = Div255(_mm_mullo_epi16(src, by));
        __m128i out = _mm_add_epi16(src, Div255(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a))));
        out = _mm_and_si128(_mm_packus_epi16(out, zero), keepAlpha);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), out);
    }
    for (; x < n; ++x)
        d[x] = BlendPixel(s[x], d[x], m, alpha);
}
#endif

}  // namespace

bool BlendModulated(const SDL_Surface& picture, const SDL_Rect& src, SDL_Surface& target, SDL_Point at,
                    const SDL_Rect& clip, SDL_Color mod) {
#if defined(__SSE2__)
    const bool alpha = target.format->format == SDL_PIXELFORMAT_ARGB8888;
    // Unmodulated copies take SDL's other blitters, whose sums differ.
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        !(alpha || target.format->format == SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(&target) ||
        (mod.r & mod.g & mod.b & mod.a) == 255)
        return false;
    SDL_Rect drawn{at.x, at.y, src.w, src.h};
    SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect within{};
    // An empty overlap counts as done: false would tell the caller that the copy is still to be
    // made.
    if (!SDL_IntersectRect(&clip, &bounds, &within) || !SDL_IntersectRect(&drawn, &within, &drawn))
        return true;
    // What clipping cut from the left and top is skipped in the picture too: at.x of -10 clipped
    // to 0 starts 10 columns into src. src itself is not clipped, so it must lie within the
    // picture.
    const int fromX = src.x + drawn.x - at.x;
    const int fromY = src.y + drawn.y - at.y;
    for (int y = 0; y < drawn.h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(picture.pixels) +
                                                          static_cast<ptrdiff_t>(fromY + y) * picture.pitch) +
                        fromX;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target.pixels) +
                                              static_cast<ptrdiff_t>(drawn.y + y) * target.pitch) +
                  drawn.x;
        BlendRow(s, d, drawn.w, mod, alpha);
    }
    return true;
#else
    (void)picture;
    (void)src;
    (void)target;
    (void)at;
    (void)clip;
    (void)mod;
    return false;
#endif
}

}  // namespace engine
