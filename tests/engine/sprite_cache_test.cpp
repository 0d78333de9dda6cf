// The sprite cache reads its pictures through the one file reader: a sprite that is not a readable file
// draws nothing and says why, and never holds the game up.
#include "engine/sdl/sprite_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/software_canvas.h"
#include "support/temp_dir.h"

namespace {

class SpriteCacheTest : public ::testing::Test, protected SoftwareCanvas {
  protected:
    SpriteCacheTest() : SoftwareCanvas(64, 64) {}
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }
    engine::RasterBudget budget;
    TempDir dir;
};

TEST_F(SpriteCacheTest, ASpriteThatIsNoReadableFileDrawsNothingAndSaysWhy) {
    std::ofstream(dir.path() / "tile.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#fff"/></svg>)";
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.svg").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.svg");
    engine::SpriteCache cache(renderer, engine::AssetFiles(dir.path()), budget, SDL_PIXELFORMAT_ARGB8888);
    LogCapture log;
    EXPECT_TRUE(cache.Sprite("tile", 16, 16, {1, 1, 1, 1}).texture);
    EXPECT_FALSE(cache.Sprite("pipe", 16, 16, {1, 1, 1, 1}).texture);  // opened without waiting for a writer
    EXPECT_FALSE(cache.Sprite("folder", 16, 16, {1, 1, 1, 1}).texture);
    EXPECT_FALSE(cache.Sprite("gone", 16, 16, {1, 1, 1, 1}).texture);
    EXPECT_EQ(log.Count("sprite pipe cannot be read"), 1);
    EXPECT_EQ(log.Count("is a pipe, not a regular file"), 1);
    EXPECT_EQ(log.Count("sprite folder cannot be read"), 1);
    EXPECT_EQ(log.Count("sprite gone not found"), 1);
}

// A picture's first frame bakes every colour it is drawn in, and the items drawn in one colour and size
// share that raster, so none of them changes its texture in the next frame (a board of like cells or a
// row of buttons would be repainted). Later, a new colour is modulated until it proves steady.
TEST_F(SpriteCacheTest, EveryColourOfAPicturesFirstFrameBakesAndLaterOnesOnceSteady) {
    std::ofstream(dir.path() / "tile.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#fff"/></svg>)";
    engine::SpriteCache cache(renderer, engine::AssetFiles(dir.path()), budget, SDL_PIXELFORMAT_ARGB8888);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    const engine::Color red{0.9f, 0.2f, 0.2f, 1};
    auto nextFrame = [&] {
        cache.EndFrame();
        ++budget.frame;
    };
    engine::SpriteCache::Picture first = cache.Sprite("tile", 16, 16, grey);
    ASSERT_TRUE(first.texture);
    EXPECT_TRUE(first.tinted);
    for (int i = 0; i < 3; ++i) {
        engine::SpriteCache::Picture like = cache.Sprite("tile", 16, 16, grey);
        EXPECT_EQ(like.texture, first.texture);
        EXPECT_TRUE(like.tinted);
    }
    engine::SpriteCache::Picture dimmed = cache.Sprite("tile", 16, 16, {0.2f, 0.5f, 0.5f, 0.4f});
    EXPECT_TRUE(dimmed.tinted) << "another colour in the first frame";
    EXPECT_NE(dimmed.texture, first.texture);
    EXPECT_TRUE(cache.Sprite("tile", 20, 20, grey).tinted) << "another size in the first frame";
    nextFrame();
    EXPECT_EQ(cache.Sprite("tile", 16, 16, grey).texture, first.texture) << "the next frame";
    EXPECT_FALSE(cache.Sprite("tile", 16, 16, red).tinted) << "a colour new in a later frame";
    nextFrame();
    EXPECT_TRUE(cache.Sprite("tile", 16, 16, red).tinted) << "that colour in the frame after";
}

// A white raster is the source tints are baked from. A picture that keeps the colour it was first drawn
// in frees it a while after the bake; one that has changed colour keeps it while it is drawn, so its next
// change does not rasterise the SVG again.
TEST_F(SpriteCacheTest, APictureKeepsItsWhiteRasterOnlyOnceItHasChangedColour) {
    std::ofstream(dir.path() / "tile.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#fff"/></svg>)";
    const engine::Color gold{1, 0.8f, 0.2f, 1};
    const engine::Color dim{1, 0.8f, 0.2f, 0.4f};
    struct Case {
        const char* name;
        std::vector<engine::Color> colours;  // a frame each, then the last one for a while
        bool whiteKept;
    };
    const std::vector<Case> cases{
        {"one colour", {gold}, false},
        {"dimmed and back", {gold, gold, dim, dim, gold}, true},
        {"a fade", {gold, dim, gold.WithAlpha(0.6f), gold.WithAlpha(0.8f), gold}, true},
    };
    for (const Case& c : cases) {
        engine::SpriteCache cache(renderer, engine::AssetFiles(dir.path()), budget, SDL_PIXELFORMAT_ARGB8888);
        std::vector<engine::Color> frames = c.colours;
        frames.insert(frames.end(), engine::SpriteCache::kMaxIdleFrames + 2, c.colours.back());
        for (const engine::Color& colour : frames) {
            ASSERT_TRUE(cache.Sprite("tile", 16, 16, colour).texture) << c.name;
            cache.EndFrame();
            ++budget.frame;
        }
        EXPECT_EQ(cache.whiteBytes(), c.whiteKept ? 16u * 16u * 4u : 0u) << c.name;
    }
}

// A dialog growing in rounds its corners along with its size: each frame draws rounded rectangles that
// no later frame draws again. What a frame did not draw is kept within a byte per screen pixel, the least
// recently drawn going first; what the frame draws stays, however large.
TEST_F(SpriteCacheTest, WhatAFrameDidNotDrawIsKeptWithinAQuarterScreen) {
    std::ofstream(dir.path() / "tile.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#fff"/></svg>)";
    engine::SpriteCache cache(renderer, engine::AssetFiles(dir.path()), budget, SDL_PIXELFORMAT_ARGB8888);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    const size_t limit = 64 * 64 * engine::SpriteCache::kStaleBytesPerScreenPixel;
    SDL_Texture* panel = nullptr;
    SDL_Texture* tile = nullptr;
    for (int i = 0; i < 30; ++i) {
        SDL_Texture* panelNow = cache.RoundedRect(48, 48, 6, grey).texture;  // 9 KB, over the limit alone
        SDL_Texture* tileNow = cache.Sprite("tile", 16, 16, grey).texture;
        ASSERT_TRUE(cache.RoundedRect(20 + i, 20 + i, 2 + i / 2, grey).texture);
        ASSERT_TRUE(panelNow && tileNow);
        if (i == 0) {
            panel = panelNow;
            tile = tileNow;
        }
        EXPECT_EQ(panelNow, panel) << "frame " << i << ": drawn in every frame, never made again";
        EXPECT_EQ(tileNow, tile) << "frame " << i;
        cache.EndFrame();
        EXPECT_LE(cache.staleBytes(), limit) << "frame " << i;
        ++budget.frame;
    }
}

}  // namespace
