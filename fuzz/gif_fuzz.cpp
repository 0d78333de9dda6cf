// Fuzz target: any bytes through the GIF decoder; an answer is frames of the announced size within the
// limits, or an error with no frames.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OstraLib::GifLimits limits;
    OstraLib::GifDecoded d =
        OstraLib::DecodeGif(std::string_view(reinterpret_cast<const char*>(data), size), limits);
    if (d.frames.empty() == d.error.empty())
        std::abort();
    if (static_cast<int>(d.frames.size()) > limits.maxFrames)
        std::abort();
    for (const OstraLib::GifFrame& f : d.frames) {
        if (!f.texture || f.texture->width() != d.width || f.texture->height() != d.height || f.delay <= 0)
            std::abort();
    }
    return 0;
}
