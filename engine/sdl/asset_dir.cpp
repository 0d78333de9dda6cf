/*
 * Picks each asset folder by trying places in a fixed order: an environment variable, the
 * installed tree worked out from the running program's own path, the folder compiled in, and last
 * a folder beside the program. Nothing is cached, so each call looks again.
 */
#include "engine/sdl/asset_dir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path Executable() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

// A build that names no folder of its own looks beside the program (`besideProgram`).
std::filesystem::path Find(const char* variable, const std::filesystem::path& installed, const char* built,
                           const char* besideProgram) {
    // A variable set to an empty string counts as unset; any other value wins without a check that
    // the folder exists.
    if (const char* env = std::getenv(variable); env && *env)
        return env;
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec))
        return installed;
    return built ? std::filesystem::path(built) : Executable().parent_path() / besideProgram;
}

#ifndef LUMATILE_ASSET_DIR
#define LUMATILE_ASSET_DIR nullptr
#endif
#ifndef LUMATILE_STREAMING_ASSET_DIR
#define LUMATILE_STREAMING_ASSET_DIR nullptr
#endif

}  // namespace

std::filesystem::path InstalledAssetDir(const std::filesystem::path& executable) {
    if (executable.empty())
        return {};
    // Two steps up from the program: /usr/bin/game gives /usr/share/lumatile.
    return executable.parent_path().parent_path() / "share" / "lumatile";
}

std::filesystem::path FindAssetDir() {
    return Find("LUMATILE_ASSETS", InstalledAssetDir(Executable()), LUMATILE_ASSET_DIR, "assets");
}

std::filesystem::path FindStreamingAssetDir() {
    return Find("LUMATILE_STREAMING_ASSETS", InstalledAssetDir(Executable()) / "streaming_assets",
                LUMATILE_STREAMING_ASSET_DIR, "streaming_assets");
}

}  // namespace engine
