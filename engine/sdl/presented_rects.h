// The parts of the window a present sends to the display when a frame repainted only some areas of it.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render/changed_areas.h"
#include "engine/render/letterbox.h"

namespace engine {

// The window's rectangles that show `painted` (boxes of the game's area, rows from its top) when the game
// draws in `area` of the window. Empty when the whole window is to be sent: nothing was named, or the
// whole area was repainted, which also clears the bars beside it in full screen.
std::vector<SDL_Rect> PresentedRects(const std::vector<PixelBox>& painted, PixelArea area);

}  // namespace engine
