// Names of the keys.
#include "engine/input/keys.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// The table both lookups search, so a name accepted from a script and the name shown for that key
// agree. Its size is fixed at 14, one row for each value of Key: raising the number without adding
// a row would still compile and leave a row of Key::Escape with an empty name, since missing
// elements are value-initialised and Escape is the enum's first value.
constexpr std::array<std::pair<Key, std::string_view>, 14> kNames = {{{Key::Escape, "Escape"},
                                                                      {Key::Back, "Back"},
                                                                      {Key::Left, "Left"},
                                                                      {Key::Right, "Right"},
                                                                      {Key::Up, "Up"},
                                                                      {Key::Down, "Down"},
                                                                      {Key::Space, "Space"},
                                                                      {Key::Enter, "Enter"},
                                                                      {Key::Tab, "Tab"},
                                                                      {Key::R, "R"},
                                                                      {Key::Num1, "1"},
                                                                      {Key::Num2, "2"},
                                                                      {Key::Num3, "3"},
                                                                      {Key::Menu, "Menu"}}};

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    // Compares the whole name, case included: "Left" gives Key::Left, while "left" runs through
    // the table and gives nullopt.
    for (const auto& [key, text] : kNames)
        if (text == name)
            return key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& [k, text] : kNames)
        if (k == key)
            return text;
    // Reached only by a key that has no row in kNames.
    return "?";
}

std::string_view KeyNames() {
    return "Escape, Back, Left, Right, Up, Down, Space, Enter, Tab, R, 1, 2, 3";
}

}  // namespace engine
