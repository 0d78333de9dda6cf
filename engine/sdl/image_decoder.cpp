// PNG, JPEG and GIF through SDL_image, after the header has said the size is within the caller's limit.
#include "engine/sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/scene/image_header.h"

namespace engine {
namespace {

// On failure the result is null and error holds the reason; on success error is left untouched.
std::shared_ptr<const Texture2D> Decode(std::string_view bytes, int maxSide, std::string& error) {
    // The size is read from the header first, so an oversized picture is refused before memory is
    // spent on decoding it.
    std::optional<ImageSize> size = ImageHeaderSize(bytes);
    if (!size) {
        error = "not a PNG, JPEG or GIF picture";
        return nullptr;
    }
    if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
        error = fmt::format("the picture is {}x{}, past {}x{}", size->width, size->height, maxSide, maxSide);
        return nullptr;
    }
    // SDL reads the caller's bytes in place, so they must stay alive until the load is done. The 1
    // below makes IMG_Load_RW close rw, even when it fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = fmt::format("the picture does not decode: {}", IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, the order Texture2D
    // holds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = fmt::format("the picture does not convert: {}", SDL_GetError());
        return nullptr;
    }
    // The decoded size, not the header's, is what the pixels have.
    if (rgba->w > maxSide || rgba->h > maxSide) {
        error = fmt::format("the picture is {}x{}, past {}x{}", rgba->w, rgba->h, maxSide, maxSide);
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // Exactly width x height x 4 bytes, or Texture2D would come out empty. Rows are copied one at
    // a time because the surface's pitch may include padding that the packed pixels lack.
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto picture = std::make_shared<const Texture2D>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace

void InstallImageDecoder(Engine& engine) {
    engine.decodeImage = Decode;
}

}  // namespace engine
