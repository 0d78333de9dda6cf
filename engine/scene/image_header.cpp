// Reading picture sizes from PNG, JPEG and GIF headers.
#include "engine/scene/image_header.h"

#include <algorithm>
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

uint32_t Little16(std::string_view b, size_t at) {
    return Byte(b, at) | Byte(b, at + 1) << 8;
}

// The screen a GIF says it has, grown to hold every frame it places: a decoder makes each frame's pixels
// as its own descriptor says, whatever the screen, so a 16x16 file can ask for 16384x16384. The blocks are
// walked without decoding; a file cut short answers what was read so far.
ImageSize GifSize(std::string_view b) {
    ImageSize size{static_cast<int>(Little16(b, 6)), static_cast<int>(Little16(b, 8))};
    auto colourTable = [&b](size_t flagsAt) {
        return (Byte(b, flagsAt) & 0x80) ? size_t{3} << ((Byte(b, flagsAt) & 7) + 1) : 0;
    };
    // Data sub-blocks from `at` to their empty terminator; the position after it.
    auto skipSubBlocks = [&b](size_t at) {
        while (at < b.size() && Byte(b, at) != 0)
            at += 1 + Byte(b, at);
        return at + 1;
    };
    size_t at = 13 + colourTable(10);
    while (at < b.size()) {
        uint32_t introducer = Byte(b, at);
        if (introducer == 0x21) {
            at = skipSubBlocks(at + 2);
        } else if (introducer == 0x2C && at + 10 <= b.size()) {
            size.width = std::max(size.width, static_cast<int>(Little16(b, at + 1) + Little16(b, at + 5)));
            size.height = std::max(size.height, static_cast<int>(Little16(b, at + 3) + Little16(b, at + 7)));
            at = skipSubBlocks(at + 10 + colourTable(at + 9) + 1);
        } else {
            break;  // the trailer, or damage the decoder will report
        }
    }
    return size;
}

}  // namespace

std::optional<ImageSize> ImageHeaderSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        b.substr(12, 4) == "IHDR") {
        uint32_t w = Big32(b, 16);
        uint32_t h = Big32(b, 20);
        if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
            return std::nullopt;
        return ImageSize{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 13 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return GifSize(b);
    if (b.size() >= 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8)
        return JpegSize(b);
    return std::nullopt;
}

}  // namespace engine
