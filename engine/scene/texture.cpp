// Run-time pictures with a run-unique id.
#include "engine/scene/texture.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> lastId{0};

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba) : id_(++lastId) {
    if (width > 0 && height > 0 &&
        rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        width_ = width;
        height_ = height;
        rgba_ = std::move(rgba);
    }
}

}  // namespace engine
