// The keys the game reacts to, and their names in scripts and messages.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Back is the phone's back key; the desktop's Escape acts the same way. Menu is the phone's menu key, and
// the desktop keyboard's menu (application) key.
enum class Key { Escape, Back, Left, Right, Up, Down, Space, Enter, Tab, R, Num1, Num2, Num3, Menu };

// "Escape", "Back", "Left", ..., "1", "2", "3"; nullopt for any other name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
// Every key name, separated by commas, for messages.
std::string_view KeyNames();

}  // namespace engine
