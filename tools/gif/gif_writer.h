// A small GIF writer for pictures the build and the tests make themselves: indexed frames, a palette,
// delays, disposal, a transparent colour and the loop block.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gif_writer {

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // width x height palette indices, rows from the top
    int delayHundredths = 10;
    int disposal = 0;         // 0 unspecified, 1 keep, 2 clear to background, 3 restore the previous picture
    int transparent = -1;     // a palette index left out when drawing, or none
    bool interlaced = false;  // rows stored in the four interlace passes
};

struct Animation {
    int width = 0;
    int height = 0;
    std::vector<std::array<uint8_t, 3>> palette;  // 1 to 256 colours
    int loopCount = -1;                           // -1: no loop block (plays once); 0: endless
    std::vector<Frame> frames;
};

// The file's bytes. The picture data is LZW with a fixed code width, restarted often: larger than a
// packing encoder's, valid for every decoder, and simple enough to trust.
std::string Encode(const Animation& animation);

}  // namespace gif_writer
