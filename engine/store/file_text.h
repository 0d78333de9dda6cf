// Reading a whole file that ships with the game or that the user names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace engine
