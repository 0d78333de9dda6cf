// The game's version, set once by the build (CMake's project()).
#pragma once

#include <string_view>

namespace engine {

inline constexpr std::string_view kVersion = LUMATILE_VERSION;

}  // namespace engine
