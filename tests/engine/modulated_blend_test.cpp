// A modulated picture blended straight into a software renderer's pixels comes out exactly as that
// renderer's own modulated copy: every channel, the target's alpha, a clip, an edge of the target, part
// of a picture, odd widths, on both pixel formats a screen has.
#include "engine/sdl/modulated_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int kSize = 96;

struct Case {
    const char* name;
    SDL_Rect src;  // of a 40 x 30 picture
    SDL_Point at;
    SDL_Rect clip;
    SDL_Color mod;
};

const Case kCases[] = {
    {"colour and alpha", {0, 0, 40, 30}, {20, 30}, {0, 0, kSize, kSize}, {200, 90, 30, 180}},
    {"alpha alone", {0, 0, 40, 30}, {21, 31}, {0, 0, kSize, kSize}, {255, 255, 255, 77}},
    {"colour alone", {0, 0, 40, 30}, {5, 7}, {0, 0, kSize, kSize}, {10, 255, 128, 255}},
    {"cut by a clip", {0, 0, 40, 30}, {20, 30}, {33, 35, 19, 11}, {140, 200, 250, 230}},
    {"over the target's top left", {0, 0, 40, 30}, {-13, -9}, {0, 0, kSize, kSize}, {99, 99, 99, 99}},
    {"over its bottom right", {0, 0, 40, 30}, {71, 80}, {0, 0, kSize, kSize}, {250, 1, 128, 254}},
    {"part of it, odd widths", {3, 5, 33, 19}, {40, 41}, {41, 0, 37, kSize}, {77, 177, 17, 201}},
};

class ModulatedBlendTest : public ::testing::TestWithParam<Uint32> {};

TEST_P(ModulatedBlendTest, IsTheRenderersOwnModulatedCopy) {
    std::mt19937 random(11);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x) {
            auto v = static_cast<Uint32>(random());
            row[x] = x % 7 == 0   ? v | 0xFF000000
                     : x % 5 == 0 ? v & 0x00FFFFFF
                                  : v;  // opaque and clear ones too
        }
    }
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam());
    SDL_Surface* direct = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(own);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kSize * kSize; ++i) {
            auto v = static_cast<Uint32>(random());
            static_cast<Uint32*>(own->pixels)[i] = v;
            static_cast<Uint32*>(direct->pixels)[i] = v;
        }
        SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture, c.mod.a);
        SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_Rect dst{c.at.x, c.at.y, c.src.w, c.src.h};
        SDL_RenderCopy(renderer, texture, &c.src, &dst);
        SDL_RenderFlush(renderer);
        ASSERT_TRUE(BlendModulated(*picture, c.src, *direct, c.at, c.clip, c.mod));
        std::vector<Uint32> want(static_cast<Uint32*>(own->pixels),
                                 static_cast<Uint32*>(own->pixels) + kSize * kSize);
        std::vector<Uint32> got(static_cast<Uint32*>(direct->pixels),
                                static_cast<Uint32*>(direct->pixels) + kSize * kSize);
        EXPECT_EQ(want, got);
    }
    // Without any modulation the renderer blends another way: not done here.
    EXPECT_FALSE(BlendModulated(*picture, {0, 0, 40, 30}, *direct, {0, 0}, {0, 0, kSize, kSize},
                                {255, 255, 255, 255}));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(own);
    SDL_FreeSurface(direct);
    SDL_FreeSurface(picture);
}

// A picture in memory keeps alpha; a window's pixels have none.
INSTANTIATE_TEST_SUITE_P(Formats, ModulatedBlendTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888));

}  // namespace
}  // namespace engine
