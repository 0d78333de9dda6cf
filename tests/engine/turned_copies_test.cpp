// A turned copy made ahead and drawn plainly puts on the screen exactly the pixels SDL's software
// renderer puts there when it turns the picture itself: rings and solid pictures, drawn at their size or
// scaled, at whole and fractional angles about any pivot, partly off the screen, modulated, through a
// viewport, onto either pixel format a screen has; cut by an area, it paints the pixels inside the area
// the same. What the renderer turns another way is left to it.
#include "engine/sdl/turned_copies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr int kScreen = 160;

// A picture of random colours: a ring of dashes (the slot's spinner) with a transparent hole and
// corners, or a solid one whose alpha is random.
SDL_Surface* Picture(int w, int h, bool ring, uint32_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            auto v = static_cast<Uint32>(random());
            double dx = (x + 0.5) / w - 0.5;
            double dy = (y + 0.5) / h - 0.5;
            double r = std::hypot(dx, dy);
            bool dash = std::fmod(std::atan2(dy, dx) + 4, 0.5) < 0.2;
            if (ring && !(r > 0.35 && r < 0.48 && dash))
                v &= 0x00FFFFFF;  // transparent, yet not black
            row[x] = v;
        }
    }
    return s;
}

struct Screen {
    explicit Screen(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kScreen, kScreen, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Screen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    void Clear(const SDL_Rect* viewport) {
        SDL_RenderSetViewport(renderer, viewport);
        SDL_SetRenderDrawColor(renderer, 90, 120, 40, 255);
        SDL_RenderClear(renderer);
    }
    // A static texture, or a streaming one as baked pictures are: read back or read in place.
    SDL_Texture* Upload(SDL_Surface* picture, bool streaming = false) const {
        SDL_Texture* t = nullptr;
        if (streaming) {
            t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture->w,
                                  picture->h);
            SDL_UpdateTexture(t, nullptr, picture->pixels, picture->pitch);
        } else {
            t = SDL_CreateTextureFromSurface(renderer, picture);
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    std::vector<Uint32> Pixels() {
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out;
        for (int y = 0; y < kScreen; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  static_cast<ptrdiff_t>(y) * surface->pitch);
            out.insert(out.end(), row, row + kScreen);
        }
        return out;
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

struct Case {
    const char* name;
    int w, h;  // of the picture
    bool ring;
    SDL_FRect dst;
    double degrees;
    std::optional<SDL_FPoint> pivot;  // the middle of dst when none
    SDL_Color mod;
    bool viewport;
};

constexpr SDL_Color kPlain{255, 255, 255, 255};
constexpr SDL_Color kTint{200, 150, 90, 204};

const Case kCases[] = {
    {"ring at its size, a whole degree", 90, 90, true, {30, 40, 90, 90}, -17, {}, kPlain, false},
    {"ring, a fractional box and angle",
     90,
     90,
     true,
     {30.6f, 40.3f, 89.7f, 89.7f},
     -203.4,
     {},
     kTint,
     false},
    {"ring scaled down, tinted, in a viewport",
     96,
     96,
     true,
     {20.2f, 10.9f, 71.5f, 71.5f},
     33,
     {},
     kTint,
     true},
    {"solid, scaled up and flattened", 40, 30, false, {50.5f, 60.5f, 75.3f, 41.8f}, 131, {}, kTint, false},
    {"solid about an off-centre pivot",
     50,
     35,
     false,
     {60, 50, 50, 35},
     7.25,
     SDL_FPoint{5.5f, 30.2f},
     kPlain,
     false},
    {"partly off the screen's top left", 70, 70, true, {-30.4f, -20.7f, 70, 70}, -44, {}, kPlain, false},
    {"partly off the bottom right", 81, 17, false, {120.3f, 150.1f, 80.5f, 17.4f}, -120, {}, kTint, true},
    {"close to a quarter turn", 60, 60, true, {40, 40, 60, 60}, 89.5, {}, kPlain, false},
    // Turned exactly by the renderer, another way: left to it.
    {"a quarter turn", 60, 44, false, {40.5f, 40.5f, 60.2f, 44.2f}, -90, {}, kTint, false},
    {"a half turn", 81, 17, false, {40, 40, 80.5f, 17.4f}, -180, {}, kPlain, false},
};

// The screen's pixel format, and whether the picture is a streaming texture.
class TurnedCopiesTest : public ::testing::TestWithParam<std::tuple<Uint32, bool>> {};

// Every piece of a copy, plainly, each tinted as the picture would be.
void DrawPieces(SDL_Renderer* renderer, const TurnedCopies::Copy& copy, SDL_Color mod) {
    for (const TurnedCopies::Piece& piece : *copy.pieces) {
        SDL_SetTextureColorMod(piece.texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(piece.texture, mod.a);
        SDL_Rect place = copy.Place(piece);
        SDL_RenderCopy(renderer, piece.texture, nullptr, &place);
    }
}

// Draws one case through the turned copies, as the scene renderer does: a copy made ahead is drawn
// plainly, otherwise the renderer turns the picture.
void DrawMadeAhead(Screen& screen, TurnedCopies& copies, SDL_Texture* texture, const Case& c,
                   SDL_FPoint pivot, int64_t frame) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    TurnedCopies::Copy copy = copies.Get(texture, {0, 0, w, h}, c.dst, c.degrees, pivot, frame);
    EXPECT_EQ(copy.pieces != nullptr, std::fmod(c.degrees, 90.0) != 0) << "made ahead at " << c.degrees;
    if (copy.pieces) {
        DrawPieces(screen.renderer, copy, c.mod);
        return;
    }
    SDL_SetTextureColorMod(texture, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetTextureAlphaMod(texture, c.mod.a);
    SDL_RenderCopyExF(screen.renderer, texture, nullptr, &c.dst, c.degrees, &pivot, SDL_FLIP_NONE);
}

TEST_P(TurnedCopiesTest, DrawTheRenderersOwnTurnPixelForPixel) {
    const auto [format, streaming] = GetParam();
    Screen own(format);
    Screen ahead(format);
    TurnedCopies copies(ahead.renderer);
    const SDL_Rect viewport{7, 11, kScreen - 20, kScreen - 15};
    int64_t frame = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* picture = Picture(c.w, c.h, c.ring, static_cast<uint32_t>(c.w * 131 + c.h));
        SDL_Texture* ownTexture = own.Upload(picture);
        SDL_Texture* aheadTexture = ahead.Upload(picture, streaming);
        SDL_FreeSurface(picture);
        SDL_FPoint pivot = c.pivot.value_or(SDL_FPoint{c.dst.w / 2, c.dst.h / 2});
        // The picture turns on by a degree a frame, then comes back: each frame's copy is the one drawn.
        for (double step : {0.0, 1.0, 2.0, 0.0}) {
            Case turned = c;
            turned.degrees += step;
            own.Clear(c.viewport ? &viewport : nullptr);
            ahead.Clear(c.viewport ? &viewport : nullptr);
            SDL_SetTextureColorMod(ownTexture, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(ownTexture, c.mod.a);
            SDL_RenderCopyExF(own.renderer, ownTexture, nullptr, &turned.dst, turned.degrees, &pivot,
                              SDL_FLIP_NONE);
            DrawMadeAhead(ahead, copies, aheadTexture, turned, pivot, frame++);
            EXPECT_EQ(own.Pixels(), ahead.Pixels()) << "turned by " << turned.degrees;
        }
        SDL_DestroyTexture(ownTexture);
        SDL_DestroyTexture(aheadTexture);
    }
}

// The screen's own pixel format, with alpha (a picture in memory) or without (a window).
INSTANTIATE_TEST_SUITE_P(Formats, TurnedCopiesTest,
                         ::testing::Combine(::testing::Values(SDL_PIXELFORMAT_ARGB8888,
                                                              SDL_PIXELFORMAT_RGB888),
                                            ::testing::Bool()));

TEST(TurnedCopies, ACopyCutByAnAreaPaintsTheAreaAsTheWholeTurnDoes) {
    Screen own(SDL_PIXELFORMAT_ARGB8888);
    Screen ahead(SDL_PIXELFORMAT_ARGB8888);
    TurnedCopies copies(ahead.renderer);
    SDL_Surface* picture = Picture(100, 100, true, 5);
    SDL_Texture* ownTexture = own.Upload(picture);
    SDL_Texture* aheadTexture = ahead.Upload(picture);
    SDL_FreeSurface(picture);
    const SDL_FRect dst{25.5f, 30.2f, 100, 100};
    const SDL_FPoint pivot{50, 50};
    own.Clear(nullptr);
    ahead.Clear(nullptr);
    SDL_RenderCopyExF(own.renderer, ownTexture, nullptr, &dst, 23, &pivot, SDL_FLIP_NONE);
    TurnedCopies::Copy copy = copies.Get(aheadTexture, {0, 0, 100, 100}, dst, 23, pivot, 0);
    ASSERT_TRUE(copy.pieces);
    // Two areas across the ring, then what lies outside them drawn over from the whole turn.
    for (SDL_Rect area : {SDL_Rect{20, 25, 60, 40}, SDL_Rect{70, 70, 50, 60}}) {
        SDL_RenderSetClipRect(ahead.renderer, &area);
        DrawPieces(ahead.renderer, copy, kPlain);
    }
    SDL_RenderSetClipRect(ahead.renderer, nullptr);
    std::vector<Uint32> whole = own.Pixels();
    std::vector<Uint32> cut = ahead.Pixels();
    auto inside = [](int x, int y) {
        return (x >= 20 && x < 80 && y >= 25 && y < 65) || (x >= 70 && x < 120 && y >= 70 && y < 130);
    };
    const Uint32 background = cut[0];
    int64_t differ = 0;
    int64_t drawnOutside = 0;
    for (int y = 0; y < kScreen; ++y) {
        for (int x = 0; x < kScreen; ++x) {
            size_t i = static_cast<size_t>(y * kScreen + x);
            if (inside(x, y))
                differ += whole[i] != cut[i];
            else
                drawnOutside += cut[i] != background;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(drawnOutside, 0);
    SDL_DestroyTexture(ownTexture);
    SDL_DestroyTexture(aheadTexture);
}

// A ring's copy is pieces that leave out its hole and its box's corners, so drawing it blends little more
// than the ring, held by at most eight regions that leave out the hole, so repainting where it turned
// does too. The pieces never overlap (a pixel blended twice would come out darker).
TEST(TurnedCopies, ARingsPiecesAndRegionsLeaveOutItsHoleAndCorners) {
    Screen screen(SDL_PIXELFORMAT_ARGB8888);
    TurnedCopies copies(screen.renderer);
    SDL_Surface* picture = Picture(300, 300, true, 9);
    SDL_Texture* texture = screen.Upload(picture);
    SDL_FreeSurface(picture);
    for (double degrees : {-1.0, -23.5, -45.0, 118.0}) {
        SCOPED_TRACE(degrees);
        TurnedCopies::Copy copy =
            copies.Get(texture, {0, 0, 300, 300}, {-70.5f, -70.5f, 300, 300}, degrees, {150, 150}, 0);
        ASSERT_TRUE(copy.pieces);
        const SDL_Point middle{copy.corner.x + 150, copy.corner.y + 150};
        const int64_t box = int64_t{copy.box.w} * copy.box.h;
        auto area = [](const SDL_Rect& r) { return int64_t{r.w} * r.h; };
        int64_t pieces = 0;
        for (size_t i = 0; i < copy.pieces->size(); ++i) {
            const SDL_Rect a = copy.Place((*copy.pieces)[i]);
            pieces += area(a);
            for (size_t j = i + 1; j < copy.pieces->size(); ++j) {
                const SDL_Rect b = copy.Place((*copy.pieces)[j]);
                EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << "pieces " << i << " and " << j;
            }
            int holders = 0;
            for (const SDL_Rect& region : *copy.regions) {
                SDL_Rect r = copy.Place(region);
                SDL_Rect both{};
                holders += SDL_IntersectRect(&a, &r, &both) && area(both) == area(a);
            }
            EXPECT_EQ(holders, 1) << "piece " << i << " in one region";
        }
        EXPECT_LT(pieces, box * 55 / 100);
        ASSERT_LE(copy.regions->size(), 8u);
        int64_t regions = 0;
        for (const SDL_Rect& region : *copy.regions) {
            const SDL_Rect r = copy.Place(region);
            regions += area(r);
            EXPECT_FALSE(SDL_PointInRect(&middle, &r)) << "a region over the hole";
        }
        EXPECT_LT(regions, box * 65 / 100);
    }
    SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace engine
