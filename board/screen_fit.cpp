// The screen's fit.
#include "board/screen_fit.h"

namespace screen_fit {

Fit FitScreen(engine::Vec2 screen, float designCameraSize) {
    Fit fit;
    float r = screen.x / screen.y;
    if (r < kDesignRatio) {
        fit.match = 0;
        // Half the visible width, cameraSize * r, stays near 5.63 world units at any narrow ratio:
        // for 720x1600, r is 0.45 and the size about 12.52.
        fit.cameraSize = kDesignRatio / r * 10;
        fit.canvas = {kReference.x, kReference.x / r};
    } else {
        fit.match = 1;
        fit.cameraSize = designCameraSize;
        fit.canvas = {kReference.y * r, kReference.y};
    }
    fit.toolsBesideSlot = ToolsBesideSlot(fit.canvas, fit.cameraSize);
    return fit;
}

bool ToolsBesideSlot(engine::Vec2 canvas, float cameraSize) {
    float rowBottom = (kToolRowY - kToolRowHeight / 2) * UnitsPerWorld(canvas, cameraSize) / kDesignUnits;
    float bannerTop = -canvas.y / 2 + kBannerHeight;
    // Y grows upwards from the middle: a 1280-high canvas at camera size 10 compares -629 with
    // -552 (true), a 1600-high one at 12.52 about -628 with -712 (false).
    return rowBottom < bannerTop + kBannerClearance;
}

}  // namespace screen_fit
