// A text from outside is cut to what its box can show before it is measured: the game's own texts stay
// whole, a long one keeps no more than its box can hold, and the cut never splits a letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_cut.h"

namespace {

using engine::CutToBox;
using engine::Vec2;

TEST(TextCut, ALongTextKeepsWhatItsBoxCanShowAndNoMore) {
    const std::string longWord(20000, 'W');
    struct Case {
        const char* name;
        std::string text;
        Vec2 box;
        float fontPx;
        size_t most;  // the longest start it may keep
        size_t least;
    };
    std::vector<Case> cases = {
        {"a short label stays whole", "Best : 1200", {200, 40}, 30, 11, 11},
        {"a title of 20,000 letters in a row of two lines", longWord, {260, 60}, 30, 4 * 45 * 3, 45 * 3},
        {"a world text on one line as wide as the screen", longWord, {0, 0}, 40, 4 * 92, 91},
        {"no size: nothing to show", longWord, {100, 100}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view kept = CutToBox(c.text, c.box, c.fontPx, 720);
        EXPECT_EQ(kept, std::string_view(c.text).substr(0, kept.size()));
        EXPECT_LE(kept.size(), c.most);
        EXPECT_GE(kept.size(), c.least);
    }
}

TEST(TextCut, TheCutFallsBetweenLetters) {
    std::string chinese;
    for (int i = 0; i < 5000; ++i)
        chinese += "游";  // three bytes each
    std::string_view kept = CutToBox(chinese, {100, 30}, 30, 720);
    ASSERT_LT(kept.size(), chinese.size());
    EXPECT_EQ(kept.size() % 3, 0u);
}

}  // namespace
