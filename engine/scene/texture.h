// A picture the game makes at run time (an animation frame, a downloaded icon): fixed RGBA pixels that a
// renderer uploads once and shows on an interface image.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D {
  public:
    // rgba holds width x height pixels, four bytes each, rows from the top; a wrong size gives an empty
    // texture (0 x 0), which draws nothing.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    // Unique in the run: renderers key their uploads by it, since the pixels never change.
    uint64_t id() const { return id_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
    uint64_t id_;
};

// PNG, JPEG or GIF bytes to a picture of at most maxSide on a side; null, with the reason, otherwise.
using ImageDecoder =
    std::function<std::shared_ptr<const Texture2D>(std::string_view bytes, int maxSide, std::string& error)>;

}  // namespace engine
