// The size a PNG, JPEG or GIF file says its picture has, read from its header before anything is decoded.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Nothing when the bytes are none of the three formats or their header is cut short. A GIF's size holds
// every frame it places, not only its screen.

std::optional<ImageSize> ImageHeaderSize(std::string_view bytes);

}  // namespace engine
