// Where the game's assets live on this machine.
#pragma once

#include <filesystem>

namespace engine {

// The folder of config/ and sprites/: $LUMATILE_ASSETS when set; else, in an installed game,
// <executable's folder>/../share/lumatile (so any prefix works, and a moved one too); else the source
// tree the build was configured from.
std::filesystem::path FindAssetDir();
// The assets the build makes (generated pictures): $LUMATILE_STREAMING_ASSETS when set; else the installed
// <asset folder>/streaming_assets; else the build's folder.
std::filesystem::path FindStreamingAssetDir();
// Where an install beside `executable` keeps the assets: <its folder>/../share/lumatile.
std::filesystem::path InstalledAssetDir(const std::filesystem::path& executable);

}  // namespace engine
