// The interface's texts measured with the faces the game draws with, in both languages: every text fits
// its box once wrapped, and the labels of the buttons that carry an icon stay clear of it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "engine/scene/ui.h"
#include "engine/sdl/font_faces.h"
#include "support/game_fixture.h"

namespace {

// A label's or an icon's box across its button, in canvas units from the button's centre.
struct Span {
    float left = 0;
    float right = 0;
};

Span SpanIn(const engine::Node& node, float buttonWidth, float width) {
    const auto* rect = node.Get<engine::RectTransform>();
    float centre = (rect->anchorMin().x - 0.5f) * buttonWidth + rect->anchoredPosition().x +
                   (0.5f - rect->pivot().x) * width;
    return {centre - width / 2, centre + width / 2};
}

engine::Node* Child(const engine::Node& node, std::string_view name) {
    for (size_t i = 0; i < node.childCount(); ++i)
        if (node.child(i)->name() == name)
            return node.child(i);
    return nullptr;
}

class LabelFit : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        faces_ = engine::FindFontFaces();
    }
    void TearDown() override {
        GameFixture::TearDown();
        TTF_Quit();
    }
    // The drawn width of a text, in canvas units (the canvas is 720 wide at 720x1280, one unit a pixel).
    TTF_Font* Open(const engine::UiText& text) {
        const engine::FontFace& face = engine::HasCjk(text.text) ? faces_.cjk
                                       : text.bold               ? faces_.latinBold
                                                                 : faces_.latin;
        TTF_Font* font = face.Open(static_cast<int>(text.fontSize));
        EXPECT_NE(font, nullptr) << face.name << ": " << TTF_GetError();
        if (font && text.bold && !engine::HasCjk(text.text))
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    }
    float TextWidth(const engine::UiText& text) {
        TTF_Font* font = Open(text);
        if (!font)
            return 0;
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, text.text.c_str(), &w, &h);
        TTF_CloseFont(font);
        return static_cast<float>(w);
    }

    // The height of a text wrapped at `wrap` canvas units, as the renderer wraps it.
    float WrappedHeight(const engine::UiText& text, float wrap) {
        TTF_Font* font = Open(text);
        if (!font)
            return 0;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
        float h = surface ? static_cast<float>(surface->h) : 0;
        SDL_FreeSurface(surface);
        TTF_CloseFont(font);
        return h;
    }

    engine::FontFaces faces_;
};

TEST_F(LabelFit, ButtonLabelsClearTheirIconsInBothLanguages) {
    Launch();
    Step(2);
    int checked = 0;
    engine::Visit(*eng().scene().Find("Canvas"), [&](engine::Node& button) {
        engine::Node* icon = Child(button, "Icon");
        const auto* rect = button.Get<engine::RectTransform>();
        if (!button.Get<engine::Button>() || !icon || !rect)
            return true;
        float width = rect->sizeDelta().x;
        Span art = SpanIn(*icon, width, icon->Get<engine::RectTransform>()->sizeDelta().x);
        for (const char* name : {"Label_ch", "Label_en"}) {
            engine::Node* label = Child(button, name);
            if (!label)
                continue;
            const engine::UiText& text = *label->Get<engine::UiText>();
            Span words = SpanIn(*label, width, TextWidth(text));
            EXPECT_GE(words.left, art.right)
                << button.name() << ": \"" << text.text << "\" runs into its icon";
            EXPECT_LE(words.right, width / 2)
                << button.name() << ": \"" << text.text << "\" leaves its button";
            ++checked;
        }
        return true;
    });
    EXPECT_GT(checked, 10) << "the mode buttons, the video buttons and the gift's double";
}

// Texts wrap at their box's width; wrapped, every text of the interface fits its box's height.
TEST_F(LabelFit, EveryTextFitsItsBoxInBothLanguages) {
    Launch();
    Step(2);
    int checked = 0;
    engine::Visit(*eng().scene().Find("Canvas"), [&](engine::Node& node) {
        const auto* text = node.Get<engine::UiText>();
        const auto* rect = node.Get<engine::RectTransform>();
        if (!text || !rect || text->text.empty() || rect->sizeDelta().x < 1 || rect->sizeDelta().y < 1)
            return true;
        float height = WrappedHeight(*text, rect->sizeDelta().x);
        EXPECT_LE(height, rect->sizeDelta().y * 1.25f)
            << node.name() << " under " << (node.parent() ? node.parent()->name() : "") << ": \""
            << text->text << "\" takes " << height << " of " << rect->sizeDelta().y;
        ++checked;
        return true;
    });
    EXPECT_GT(checked, 100) << "every screen's texts";
}

}  // namespace
