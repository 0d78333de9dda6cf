// Scripts of scripted runs: one command a line, parsed and checked before anything runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/game_mode.h"
#include "engine/core/math.h"
#include "engine/input/keys.h"

enum class ScriptOp {
    Down,
    Move,
    Up,
    Drag,
    Tap,
    Wait,
    Settle,
    Pref,
    Menu,
    Click,
    Key,
    Background,
    Size,
    Dump,
    Quit
};

// A settings value as `pref` writes it: "12" an int, "1.5" a float, anything else a string.
using PrefValue = std::variant<int, float, std::string>;

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int line = 0;                               // 1-based line in the script
    std::string text;                           // the line as written, cut at 200 bytes, for messages
    engine::Vec2 at;                            // down, move, tap; the start of a drag (world units)
    engine::Vec2 to;                            // the end of a drag
    engine::Vec2 size;                          // the screen's new size in pixels (size)
    float seconds = 0;                          // drag, wait, background
    std::string key;                            // pref; the button's scene name for click
    engine::Key pressed = engine::Key::Escape;  // key
    PrefValue value;                            // pref
    GameMode mode = GameMode::Hexagon;          // menu
};

struct ScriptError {
    int line = 0;         // 0: the script as a whole (an unreadable file)
    std::string message;  // names the line number and its text
};

inline constexpr float kDefaultDragSeconds = 0.3f;
// A screen side in pixels that `size` and the command line's --size accept.
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 8192;
// The longest wait or drag a script may ask for: a day of frames, far from overflowing the frame count.
inline constexpr float kMaxScriptSeconds = 86400;

// Parses the whole script; the first bad line fails it. Blank lines and lines starting with '#' are
// skipped; commands and arguments are separated by spaces or tabs.
std::optional<std::vector<ScriptCommand>> ParseScript(std::string_view text, ScriptError& error);
std::optional<std::vector<ScriptCommand>> LoadScript(const std::filesystem::path& file, ScriptError& error);
