// The play controller base: the drag threshold.
#include <gtest/gtest.h>

#include "play/game_controller.h"

namespace {

TEST(IsDraging, StrictlyMoreThanTheThreshold) {
    struct Case {
        engine::Vec2 from, to;
        bool drag;
    };
    // The diagonal rows pin straight-line distance: 0.05 + 0.05 summed would already pass 0.075,
    // while 0.054 on either axis alone would not.
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},          {{0, 0}, {0.075f, 0}, false},    {{0, 0}, {0.0751f, 0}, true},
        {{1, 1}, {1, 1.0751f}, true},     {{0, 0}, {0.05f, 0.05f}, false},  // 0.0707 along the diagonal
        {{0, 0}, {0.054f, 0.054f}, true},                                   // 0.0764
    };
    // The message prints only the end point, which is enough to find the failing row while no two
    // rows share one.
    for (const Case& c : cases)
        EXPECT_EQ(GameController::IsDraging(c.from, c.to), c.drag) << c.to.x << "," << c.to.y;
}

}  // namespace
