// The window's icon (what the desktop shows in its task list and title bar): the game's own icon.svg.
#pragma once

#include <SDL.h>

namespace engine {

// Sets the icon from the assets' icon.svg; a missing or unreadable icon costs a warning and the icon.
void SetWindowIcon(SDL_Window* window);

}  // namespace engine
