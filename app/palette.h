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
inline const engine::Color kGift = Hex("EC6F98FF");
// Dialogs keep their own light face in both themes, over a dimmed screen.
inline const engine::Color kDim{0, 0, 0, 0.55f};
inline const engine::Color kPanel = Hex("FFFDF8FF");
inline const engine::Color kPanelInset = Hex("F3EEE3FF");
inline const engine::Color kInk = Hex("212234FF");
inline const engine::Color kInkSoft = Hex("7A7B8CFF");
inline const engine::Color kVideo = Hex("4FBF7BFF");
inline const engine::Color kDisabled = Hex("C9C5BBFF");
inline const engine::Color kNight = Hex("4A4E7AFF");
inline const engine::Color kRate = Hex("F2A93BFF");
// The hammer that swings over the board: a head in the hammer button's red on a wooden handle.
inline const engine::Color kWood = Hex("C99A63FF");
// Placeholder for colours the theme manager sets at scene start.
inline const engine::Color kThemed{0, 0, 0, 1};

}  // namespace palette
