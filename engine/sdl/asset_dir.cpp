#include "engine/sdl/asset_dir.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path FindAssetDir() {
    if (const char* env = std::getenv("LUMATILE_ASSETS"); env && *env)
        return env;
    std::error_code ec;
#ifdef LUMATILE_ASSET_DIR
    if (std::filesystem::is_directory(LUMATILE_ASSET_DIR, ec))
        return LUMATILE_ASSET_DIR;
#endif
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path() / "assets";
}

}  // namespace engine
