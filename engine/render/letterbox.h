// The phone's shape inside a screen of another shape (a full-screen desktop): the largest area of that
// shape, centred, with bars beside it or above and below it.
#pragma once

namespace engine {

struct PixelArea {
    int x = 0;  // from the left
    int y = 0;  // from the top
    int w = 0;
    int h = 0;
    bool operator==(const PixelArea&) const = default;
};

// The largest area `heightPerWidth` times as high as it is wide that fits `w` by `h` pixels, centred.
PixelArea Letterbox(int w, int h, float heightPerWidth);

}  // namespace engine
