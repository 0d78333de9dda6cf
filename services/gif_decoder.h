// Decoding a GIF file into whole frames, each with its delay, within fixed limits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/texture.h"

namespace OstraLib {

struct GifFrame {
    std::shared_ptr<const engine::Texture2D> texture;  // the whole picture as it shows at this frame
    float delay = 0.1f;                                // seconds
};

// What a file may ask for before it is refused: a side, the frames, and the frame pixels made in all.
struct GifLimits {
    int maxSide = 2048;
    int maxFrames = 1000;
    int64_t maxPixels = int64_t{64} << 20;
};

struct GifDecoded {
    std::vector<GifFrame> frames;  // empty on an error
    int loopCount = 1;             // plays of the whole animation; 0 is endless; 1 without a loop block
    int width = 0;
    int height = 0;
    std::string error;  // why there are no frames
};

// Frames are composed as browsers do: each frame drawn over the last with its transparent colour left
// out, then disposed of as it asks (kept, cleared to transparent, or the picture before it restored).
// A delay of 0 or 1 hundredth plays as 0.1 s. A damaged file, or one past the limits, answers an error and
// no frames.
GifDecoded DecodeGif(std::string_view bytes, const GifLimits& limits = {});

// The same a slice at a time, so that a large file costs no frame more than a slice: each Step reads about
// `budget` pixels (rows of frames, and a frame's whole picture when it is composed).
class GifDecoder {
  public:
    explicit GifDecoder(std::string bytes, const GifLimits& limits = {});
    ~GifDecoder();
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    // False once the file is read to its end, or refused.
    bool Step(int64_t budget);
    // What was decoded, after reading whatever is left.
    GifDecoded Take();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace OstraLib
