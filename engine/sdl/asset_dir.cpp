/*
 * Both lookups share one search, taking the first hit of environment variable, configured folder
 * and folder beside the program; the last is returned without a check that it exists.
 */
#include "engine/sdl/asset_dir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path Find(const char* variable, const char* built, const char* besideProgram) {
    if (const char* env = std::getenv(variable); env && *env)
        return env;
    std::error_code ec;
    if (built && std::filesystem::is_directory(built, ec))
        return built;
    // The error_code form does not throw: if the link cannot be read, exe is empty and the result
    // is just besideProgram, relative to the working directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path() / besideProgram;
}

}  // namespace

std::filesystem::path FindAssetDir() {
#ifdef LUMATILE_ASSET_DIR
    return Find("LUMATILE_ASSETS", LUMATILE_ASSET_DIR, "assets");
#else
    return Find("LUMATILE_ASSETS", nullptr, "assets");
#endif
}

std::filesystem::path FindStreamingAssetDir() {
#ifdef LUMATILE_STREAMING_ASSET_DIR
    return Find("LUMATILE_STREAMING_ASSETS", LUMATILE_STREAMING_ASSET_DIR, "streaming_assets");
#else
    return Find("LUMATILE_STREAMING_ASSETS", nullptr, "streaming_assets");
#endif
}

}  // namespace engine
