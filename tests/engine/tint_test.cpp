// A baked tint multiplies every channel of every pixel by the colour's as SDL's modulation does
// (c * m / 255, rounded down), for every pair of bytes, in the screen's formats with and without alpha,
// whether the white picture comes in the format asked for or in another.
#include "engine/sdl/tint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/raster_set.h"
#include "support/software_canvas.h"

namespace engine {
namespace {

// A row of 259 pixels (not a multiple of four) whose channels run through every byte value, each
// channel from a different start so that no two of one pixel are alike.
SDL_Surface* Ramp(Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 259, 1, 32, format);
    auto* row = static_cast<Uint32*>(s->pixels);
    for (int x = 0; x < s->w; ++x)
        row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(x + 64),
                             static_cast<Uint8>(x + 128), static_cast<Uint8>(x + 192));
    return s;
}

TEST(Tint, EveryChannelIsMultipliedAsModulationDoes) {
    struct Case {
        const char* name;
        Uint32 white;
        Uint32 to;
    };
    const Case cases[] = {
        {"a picture in memory", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
        {"a window without alpha", SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888},
        {"white in another format", SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* white = Ramp(c.white);
        const bool alpha = SDL_ISPIXELFORMAT_ALPHA(c.to);
        for (uint32_t m = 0; m < 256; ++m) {
            const auto mr = static_cast<Uint8>(m);
            const auto mg = static_cast<Uint8>(255 - m);
            const auto mb = static_cast<Uint8>(m * 7);
            const auto ma = static_cast<Uint8>(m ^ 0x5A);
            SDL_Surface* tinted =
                Tinted(white, uint32_t{mr} << 24 | uint32_t{mg} << 16 | uint32_t{mb} << 8 | ma, c.to);
            ASSERT_TRUE(tinted);
            ASSERT_EQ(tinted->format->format, c.to);
            const auto* in = static_cast<const Uint32*>(white->pixels);
            const auto* out = static_cast<const Uint32*>(tinted->pixels);
            int wrong = 0;
            for (int x = 0; x < white->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(in[x], white->format, &r, &g, &b, &a);
                const Uint32 want = SDL_MapRGBA(
                    tinted->format, static_cast<Uint8>(r * mr / 255), static_cast<Uint8>(g * mg / 255),
                    static_cast<Uint8>(b * mb / 255), static_cast<Uint8>(alpha ? a * ma / 255 : 0));
                const Uint32 unused =
                    alpha ? 0 : ~(tinted->format->Rmask | tinted->format->Gmask | tinted->format->Bmask);
                wrong += (out[x] | unused) != (want | unused) || (out[x] & unused) != 0;
            }
            EXPECT_EQ(wrong, 0) << "modulated by " << m;
            SDL_FreeSurface(tinted);
        }
        SDL_FreeSurface(white);
    }
}

// The tinted texture the software renderer's pixels are written into draws as the tinted picture made a
// texture does: blended, at its size and scaled (filtered linearly), in another format or the same.
TEST(Tint, ATintedTextureDrawsAsATintedPictureDoes) {
    SoftwareCanvas canvas(300, 40);
    ASSERT_TRUE(canvas.renderer);
    for (Uint32 white : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(white));
        SDL_Surface* ramp = Ramp(white);
        const uint32_t rgba = 0xC86E32B4;
        auto draw = [&](SDL_Texture* texture) {
            SDL_SetRenderDrawColor(canvas.renderer, 30, 90, 160, 255);
            SDL_RenderClear(canvas.renderer);
            const SDL_FRect at{0.5f, 0, 259, 1};
            const SDL_FRect scaled{3.25f, 5, 281.5f, 17.5f};
            SDL_RenderCopyF(canvas.renderer, texture, nullptr, &at);
            SDL_RenderCopyF(canvas.renderer, texture, nullptr, &scaled);
            SDL_RenderFlush(canvas.renderer);
            const auto* p = static_cast<const Uint32*>(canvas.surface->pixels);
            return std::vector<Uint32>(p, p + canvas.surface->pitch / 4 * canvas.surface->h);
        };
        SDL_Texture* straight = TintedTexture(canvas.renderer, ramp, rgba, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* copied =
            TextureFromSurface(canvas.renderer, Tinted(ramp, rgba, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(straight);
        ASSERT_TRUE(copied);
        EXPECT_EQ(draw(straight), draw(copied));
        SDL_DestroyTexture(straight);
        SDL_DestroyTexture(copied);
        SDL_FreeSurface(ramp);
    }
}

}  // namespace
}  // namespace engine
