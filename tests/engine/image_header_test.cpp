// Picture sizes read before anything decodes: a GIF's size holds every frame it places, so a small screen
// with a huge frame is refused before a decoder makes the frame's pixels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/image_header.h"

namespace {

void Put16(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

struct Frame {
    int left, top, width, height;
    bool localColours = false;
};

// A GIF of a screen and frames, each frame with its descriptor and a few data bytes; a comment block
// between them, since extensions must be walked over too.
std::string Gif(int width, int height, const std::vector<Frame>& frames, bool globalColours = true) {
    std::string out = "GIF89a";
    Put16(out, width);
    Put16(out, height);
    out += static_cast<char>(globalColours ? 0x81 : 0x00);  // a table of 4 colours
    out += '\0';
    out += '\0';
    if (globalColours)
        out += std::string(12, '\x7f');
    for (const Frame& f : frames) {
        out +=
            "\x21\xfe\x03"
            "abc";
        out += '\0';
        out += '\x2c';
        Put16(out, f.left);
        Put16(out, f.top);
        Put16(out, f.width);
        Put16(out, f.height);
        out += static_cast<char>(f.localColours ? 0x80 : 0x00);  // a table of 2 colours
        if (f.localColours)
            out += std::string(6, '\x10');
        out += '\x02';  // the smallest code size
        out += "\x02\x4c\x01";
        out += '\0';
    }
    return out + "\x3b";
}

TEST(ImageHeader, AGifIsAsLargeAsItsLargestFrame) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    };
    std::vector<Case> cases = {
        {"one frame on its screen", Gif(16, 16, {{0, 0, 16, 16}}), std::pair{16, 16}},
        {"a huge frame on a small screen", Gif(16, 16, {{0, 0, 16, 16}, {0, 0, 16384, 16384}}),
         std::pair{16384, 16384}},
        {"a frame placed past the screen", Gif(16, 16, {{2000, 10, 100, 8, true}}), std::pair{2100, 18}},
        {"no global colours", Gif(20, 10, {{0, 0, 5, 40}}, false), std::pair{20, 40}},
        {"cut inside a frame", Gif(16, 16, {{0, 0, 600, 16}}).substr(0, 44), std::pair{600, 16}},
        {"cut in the screen", Gif(16, 16, {}).substr(0, 11), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<engine::ImageSize> size = engine::ImageHeaderSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->first);
            EXPECT_EQ(size->height, c.size->second);
        }
    }
}

}  // namespace
