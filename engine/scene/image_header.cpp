// Reading picture sizes from PNG, JPEG and GIF headers.
#include "engine/scene/image_header.h"

#include <cstdint>

namespace engine {
namespace {

// Goes through uint8_t because char may be signed: 0xFF would otherwise widen to 0xFFFFFFFF and
// spoil the shifts and comparisons.
uint32_t Byte(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]);
}
uint32_t Big16(std::string_view b, size_t at) {
    return Byte(b, at) << 8 | Byte(b, at + 1);
}
uint32_t Big32(std::string_view b, size_t at) {
    return Big16(b, at) << 16 | Big16(b, at + 2);
}

// The first frame header (SOF0..SOF15 but DHT 0xC4, JPG 0xC8 and DAC 0xCC) holds the size.
std::optional<ImageSize> JpegSize(std::string_view b) {
    // Starts past the two-byte start marker that ImageHeaderSize has already matched.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (Byte(b, at) != 0xFF)
            return std::nullopt;
        uint32_t marker = Byte(b, at + 1);
        // Moves one byte only, so the last 0xFF of a run still pairs with the marker code after
        // it.
        if (marker == 0xFF) {  // fill bytes
            ++at;
            continue;
        }
        // These markers stand alone, with no length field to read or skip.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        uint32_t length = Big16(b, at + 2);
        if (length < 2)
            return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return std::nullopt;
            // After marker, length and a precision byte come the height at +5 and then the width
            // at +7, hence the nine bytes required.
            return ImageSize{static_cast<int>(Big16(b, at + 7)), static_cast<int>(Big16(b, at + 5))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ImageHeaderSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        uint32_t w = Big32(b, 16);
        uint32_t h = Big32(b, 20);
        // Larger values would not fit the int fields of ImageSize.
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
            return std::nullopt;
        return ImageSize{static_cast<int>(w), static_cast<int>(h)};
    }
    // GIF stores its sizes low byte first, unlike the other two formats: bytes 0x40 0x01 make 320.
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return ImageSize{static_cast<int>(Byte(b, 6) | Byte(b, 7) << 8),
                         static_cast<int>(Byte(b, 8) | Byte(b, 9) << 8)};
    if (b.size() >= 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8)
        return JpegSize(b);
    return std::nullopt;
}

}  // namespace engine
