// What differs between the platforms the game runs on (the desktop, a phone, the browser), in one place:
// where the player's data lives, the device's language, which renderer a window takes and the hints it
// needs before it opens. main() and the window back end ask this; nothing else asks the system. Free of
// SDL types, so the app can include it.
#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// The folder of the saved games and settings: SDL's preference folder of the game, which on the desktop
// is $XDG_DATA_HOME/lumatile (else ~/.local/share/lumatile), the folder the game has always used, and on a
// phone the app's own storage; ./lumatile-data when there is none.
std::filesystem::path DataFolder();

// The language of the device's first preferred locale ("zh", "en", ...), or empty when it names none.
std::string PreferredLanguage();

enum class Renderer { Accelerated, Software };
// The renderer a window tries first. A phone or a browser always has a graphics device, though it shows
// no /dev/dri; the desktop takes SDL's software renderer when it has none, where OpenGL would be a
// software rasteriser too, slower to start and much bigger.
Renderer ChooseRenderer();

// Hints a window needs before it opens: the phone's back key reaches the game instead of closing it, the
// screen stays portrait, and fingers and the mouse never echo each other.
void SetWindowHints();

// Gives the system back the heap's free pages; the frame loop asks when the game goes idle.
void ReleaseFreeMemory();

// Sends the lines the terminal would get to SDL's log instead, which is a phone's system log (logcat)
// and the browser's console; the other sinks (the log file) stay. The program does so where there is no
// terminal to read.
void LogThroughSdl();

}  // namespace engine::platform
