// The bundled faces draw the game's own texts; a text from outside with a character they lack is drawn
// with the system's face, as it was before the faces were bundled, through fontconfig loaded only then.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/font_faces.h"
#ifdef LUMATILE_FONTCONFIG_LIBRARY
#include "engine/sdl/fontconfig_api.h"
#endif
#include "engine/sdl/text_cache.h"
#include "support/mapped_library.h"
#include "support/software_canvas.h"

namespace engine {
namespace {

class TextFaces : public ::testing::Test, protected SoftwareCanvas {
  protected:
    TextFaces() : SoftwareCanvas(256, 64) {}
    void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }
    // The text's pixels as drawn by a cache over these faces.
    std::vector<Uint32> Drawn(FontFaces faces, const char* text) {
        RasterBudget budget;
        TextCache cache(renderer, std::move(faces), budget, SDL_PIXELFORMAT_ARGB8888);
        TextCache::Rendered r = cache.Get(text, false, 24, 0, TextAlign::Center, {1, 1, 1, 1});
        EXPECT_TRUE(r.texture) << text;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Rect to{0, 0, r.w, r.h};
        SDL_RenderCopy(renderer, r.texture, nullptr, &to);
        std::vector<Uint32> pixels(static_cast<size_t>(surface->w * surface->h));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface->w * 4);
        return pixels;
    }
};

TEST_F(TextFaces, ATextFromOutsideWithACharacterTheBundledFaceLacksIsDrawnWithTheSystemsFace) {
    FontFaces bundled = FindFontFaces();
    ASSERT_TRUE(bundled.bundled) << "the build made no fonts";
    FontFaces system = SystemFontFaces();
    ASSERT_TRUE(system.cjk.found());
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* subset = bundled.cjk.Open(24);
    ASSERT_NE(subset, nullptr);
    const char* outside = "国家";  // a more-games title: not among the game's own characters
    EXPECT_FALSE(Provides(subset, outside));
    EXPECT_TRUE(Provides(subset, "最高分"));
    TTF_CloseFont(subset);
    TTF_Quit();
    EXPECT_EQ(Drawn(bundled, outside), Drawn(system, outside));
    EXPECT_EQ(Drawn(bundled, "最高分"), Drawn(system, "最高分")) << "the subset draws as the whole face";
}

#ifdef LUMATILE_FONTCONFIG_LIBRARY

// The bundled faces are found without fontconfig; it is loaded at the first look-up of a system face.
TEST(SystemFaces, FontconfigIsLoadedAtTheFirstLookUpOfASystemFace) {
    if (FontconfigAsked())
        GTEST_SKIP() << "an earlier look-up of this process loaded it";
    ASSERT_TRUE(FindFontFaces().bundled) << "the build made no fonts";
    EXPECT_FALSE(LibraryMapped("libfontconfig")) << "loaded for the bundled faces";
    EXPECT_TRUE(SystemFontFaces().latin.found());
    EXPECT_TRUE(LibraryMapped("libfontconfig"));
}

TEST(SystemFaces, AFontconfigThatCannotBeLoadedIsAClearError) {
    std::string error;
    EXPECT_EQ(LoadFontconfigFrom("liblumatile-no-such-fonts.so.0", error), nullptr);
    EXPECT_NE(error.find("liblumatile-no-such-fonts"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(LoadFontconfigFrom("libc.so.6", error), nullptr) << "a library without fontconfig's functions";
    EXPECT_NE(error.find("has no FcInit"), std::string::npos) << error;
    error.clear();
    EXPECT_NE(LoadFontconfigFrom(LUMATILE_FONTCONFIG_LIBRARY, error), nullptr) << error;
}

#endif

}  // namespace
}  // namespace engine
