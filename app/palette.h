// Fixed interface colours that do not change with the theme.
#pragma once

#include "board/hex_color.h"

namespace palette {

inline engine::Color Hex(const char* text) {
    return ParseHexColor(text, true);
}
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kGold = Hex("F4B932FF");
inline const engine::Color kHexagonMode = Hex("E7B62DFF");
inline const engine::Color kSquareMode = Hex("5CBEE5FF");
inline const engine::Color kHammer = Hex("DD6555FF");
inline const engine::Color kRefresh = Hex("59CB86FF");
inline const engine::Color kWithdraw = Hex("7D8ED4FF");
// Placeholder for colours the theme manager sets at scene start.
inline const engine::Color kThemed{0, 0, 0, 1};

}  // namespace palette
