/*
 * Decodes one code point at a time and then checks its value, because a sequence with well-formed
 * lead and continuation bytes can still be overlong, a surrogate or out of range.
 */
#include "engine/net/utf8.h"

#include <cstdint>

namespace engine::net {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<uint8_t>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= text.size())  // cut off at the end
            return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Indexed by the number of continuation bytes. The bytes C0 AF decode to 0x2F, below the
        // 0x80 that two bytes must reach, so they are refused as overlong.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

}  // namespace engine::net
