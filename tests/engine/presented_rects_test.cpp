// Tests of what a window sends to the display after a frame that repainted only some areas.
#include "engine/sdl/presented_rects.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using engine::PixelArea;
using engine::PixelBox;
using Rect = std::array<int, 4>;  // x, y, w, h

// SDL_Rect is a plain C struct without operator==, so the rectangles are copied into arrays, which
// gtest can compare and print.
std::vector<Rect> Presented(const std::vector<PixelBox>& painted, PixelArea area) {
    std::vector<Rect> rects;
    for (const SDL_Rect& r : engine::PresentedRects(painted, area))
        rects.push_back({r.x, r.y, r.w, r.h});
    return rects;
}

// A painted box is left, top, right, bottom, relative to the area, with right and bottom
// exclusive; the results are in window pixels. With the area at x 335, {10, 20, 30, 60} gives x
// 335 + 10 = 345, width 30 - 10 = 20 and height 60 - 20 = 40.
TEST(PresentedRects, ThePaintedBoxesLandInTheGamesAreaOfTheWindowAndTheWholeAreaSendsEverything) {
    struct Case {
        const char* what;
        std::vector<PixelBox> painted;
        PixelArea area;
        std::vector<Rect> rects;
    };
    // Cutting comes before moving: {-2, -3, 8, 700} becomes {0, 0, 8, 700}, then starts at x 335.
    // An empty result stands for sending everything, also when no box was named.
    const Case cases[] = {
        {"a box of a window the game fills", {{10, 20, 30, 60}}, {0, 0, 360, 640}, {{10, 20, 20, 40}}},
        {"full screen: moved by the bar beside the game",
         {{10, 20, 30, 60}},
         {335, 0, 354, 768},
         {{345, 20, 20, 40}}},
        {"bars above and below", {{0, 0, 5, 5}}, {0, 330, 1080, 2340}, {{0, 330, 5, 5}}},
        {"each box, in order",
         {{0, 0, 4, 4}, {100, 200, 110, 230}},
         {0, 0, 360, 640},
         {{0, 0, 4, 4}, {100, 200, 10, 30}}},
        {"a margin past the edges is cut off", {{-2, -3, 8, 700}}, {335, 0, 354, 768}, {{335, 0, 8, 700}}},
        {"a box off the area sends nothing of it",
         {{400, 0, 420, 10}, {1, 1, 2, 2}},
         {0, 0, 360, 640},
         {{1, 1, 1, 1}}},
        {"the whole area, with the bars", {{0, 0, 354, 768}}, {335, 0, 354, 768}, {}},
        {"more than the whole area", {{4, 4, 8, 8}, {-1, -1, 400, 800}}, {0, 0, 360, 640}, {}},
        {"nothing named", {}, {0, 0, 360, 640}, {}},
    };
    // Vector equality also checks the order of the rectangles.
    for (const Case& c : cases)
        EXPECT_EQ(Presented(c.painted, c.area), c.rects) << c.what;
}

}  // namespace
