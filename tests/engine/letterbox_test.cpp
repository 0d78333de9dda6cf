// Tests of the letterbox: the phone's shape, as large as it fits, in the middle of a screen of any shape.
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::PixelArea;

TEST(Letterbox, ThePhonesShapeFillsTheHeightOrTheWidthAndIsCentred) {
    constexpr float kPhone = 19.5f / 9;
    struct Case {
        int w, h;
        PixelArea area;
    };
    const Case cases[] = {
        {1920, 1080, {711, 0, 498, 1080}},  // a landscape display: bars left and right
        {1024, 768, {335, 0, 354, 768}},
        {1080, 2340, {0, 0, 1080, 2340}},    // already the phone's shape
        {1080, 3000, {0, 330, 1080, 2340}},  // taller than a phone: bars above and below
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Letterbox(c.w, c.h, kPhone), c.area) << c.w << "x" << c.h;
}

}  // namespace
