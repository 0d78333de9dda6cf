// Strict UTF-8 validation of downloaded text.
#pragma once

#include <string_view>

namespace engine::net {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine::net
