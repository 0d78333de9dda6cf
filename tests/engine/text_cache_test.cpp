// A text's first frame bakes every colour it is drawn in (the price under each tool, one of them dimmed,
// would otherwise be repainted in the next frame); later a new colour is modulated until it proves steady.
#include "engine/sdl/text_cache.h"

#include <gtest/gtest.h>

#include "support/software_canvas.h"

namespace engine {
namespace {

class TextCacheTest : public ::testing::Test, protected SoftwareCanvas {
  protected:
    TextCacheTest() : SoftwareCanvas(64, 64) {}
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }
};

TEST_F(TextCacheTest, EveryColourOfATextsFirstFrameBakesAndLaterOnesOnceSteady) {
    RasterBudget budget;
    TextCache cache(renderer, FindFontFaces(), budget, SDL_PIXELFORMAT_ARGB8888);
    auto price = [&](Color c) { return cache.Get("25", true, 24, 0, TextAlign::Center, c); };
    const TextCache::Rendered plain = price({1, 1, 1, 1});
    ASSERT_TRUE(plain.texture);
    EXPECT_TRUE(plain.tinted);
    const TextCache::Rendered dimmed = price({1, 1, 1, 0.4f});
    EXPECT_TRUE(dimmed.tinted) << "another colour in the first frame";
    EXPECT_NE(dimmed.texture, plain.texture);
    cache.EndFrame();
    ++budget.frame;
    EXPECT_EQ(price({1, 1, 1, 1}).texture, plain.texture) << "the next frame";
    EXPECT_EQ(price({1, 1, 1, 0.4f}).texture, dimmed.texture) << "the next frame";
    EXPECT_FALSE(price({0.9f, 0.2f, 0.2f, 1}).tinted) << "a colour new in a later frame";
    cache.EndFrame();
    ++budget.frame;
    EXPECT_TRUE(price({0.9f, 0.2f, 0.2f, 1}).tinted) << "that colour in the frame after";
}

}  // namespace
}  // namespace engine
