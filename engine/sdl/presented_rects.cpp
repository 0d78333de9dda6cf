/*
 * Clips painted boxes to the game's area and shifts them by its corner: a box from 10 to 30 in an
 * area at x 100 becomes x 110, width 20.
 */
#include "engine/sdl/presented_rects.h"

namespace engine {

std::vector<SDL_Rect> PresentedRects(const std::vector<PixelBox>& painted, PixelArea area) {
    const PixelBox whole{0, 0, area.w, area.h};
    std::vector<SDL_Rect> rects;
    for (const PixelBox& box : painted) {
        PixelBox shown = box.Intersection(whole);
        // Returning here also discards the rectangles gathered so far, since an empty list stands
        // for the whole window.
        if (shown == whole)
            return {};
        if (!shown.empty())
            rects.push_back({area.x + shown.x0, area.y + shown.y0, shown.x1 - shown.x0, shown.y1 - shown.y0});
    }
    return rects;
}

}  // namespace engine
