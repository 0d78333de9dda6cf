// Where the game's assets live on this machine.
#pragma once

#include <filesystem>

namespace engine {

// $LUMATILE_ASSETS when set, else the folder the build configured, else <executable folder>/assets.
std::filesystem::path FindAssetDir();

}  // namespace engine
