// The carousel's fixed-point easing, dragging and snapping.
#include "ui/rect_move.h"

#include <algorithm>

void RectMove::XMoveSet(int num, int num_max, int step, bool isLoop) {
    loop = isLoop;
    x_step = step;
    x_num_max = num_max;
    x_aim = std::min(num * step * kOne, num_max * step * kOne);
    x = x_aim - step * (kOne / 2);
}

void RectMove::XMoveUpdate() {
    // The clamp precedes the quartering, so a frame moves at most 650 / 4 = 162.5 pixels.
    int d = std::clamp(x_aim - x, -SELECT_MAX * kOne, SELECT_MAX * kOne);
    x += d >> 2;
}

void RectMove::XMoveMove(int x_derta) {
    x -= x_derta * kOne;
    x_v = x_derta;
}

void RectMove::XMoveUp() {
    // Divides in whole pixels: a step of 600 gives 85.
    int b = x_step / 7 * kOne;
    if (x - x_aim > b || x_v < -10)
        x_aim += x_step * kOne;
    else if (x - x_aim < -b || x_v > 10)
        x_aim -= x_step * kOne;
    if (!loop) {
        // Targets run from 0 downwards: three items 600 apart allow -1200 to 0.
        x_aim = std::max(x_aim, -(x_num_max - 1) * x_step * kOne);
        x_aim = std::min(x_aim, 0);
    }
    x_v = 0;
}
