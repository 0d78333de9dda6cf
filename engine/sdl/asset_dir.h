// Where the game's assets live on this machine.
#pragma once

#include <filesystem>

namespace engine {

// $LUMATILE_ASSETS when set, else the folder the build configured, else <executable folder>/assets.
std::filesystem::path FindAssetDir();
// The assets the build makes (generated pictures): $LUMATILE_STREAMING_ASSETS when set, else the build's
// folder, else <executable folder>/streaming_assets.
std::filesystem::path FindStreamingAssetDir();

}  // namespace engine
