// Builds the sandbox ad's animation: a gold hexagon tile that breathes inside a ring of turning dots, on
// the ad card's colour, drawn with 4 x 4 samples a pixel and written as an endless GIF.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>

#include "tools/gif/gif_writer.h"

namespace {

using Rgb = std::array<float, 3>;

constexpr int kSize = 120;
// Equal to kDots, so the bright dot moves one place a frame and is back at its start when the loop
// restarts.
constexpr int kFrames = 12;
constexpr int kDots = 12;
constexpr int kSamples = 4;
const Rgb kCard{0x1B, 0x22, 0x30};
const Rgb kGold{0xF4, 0xB9, 0x32};
const Rgb kDot{0xFF, 0xFF, 0xFF};

Rgb Mix(const Rgb& under, const Rgb& over, float alpha) {
    return {under[0] + (over[0] - under[0]) * alpha, under[1] + (over[1] - under[1]) * alpha,
            under[2] + (over[2] - under[2]) * alpha};
}

// A pointy-top hexagon of circumradius r centred on the origin.
bool InHexagon(float x, float y, float r) {
    // Both axes are mirror lines, so one quadrant is enough. For r = 30 the slanted edge runs from
    // (0, 30) to about (26, 15), where it meets the upright side.
    x = std::abs(x);
    y = std::abs(y);
    const float s = std::sqrt(3.0f) / 2;
    return x <= r * s && y <= r - x / std::sqrt(3.0f);
}

Rgb Shade(int frame, float x, float y) {
    const float pi = std::numbers::pi_v<float>;
    float phase = static_cast<float>(frame) / kFrames;
    // One whole sine turn over the frames, so the last leads back into the first: 30 at frame 0,
    // 34 at frame 3, 26 at frame 9.
    float tile = 30 + 4 * std::sin(phase * 2 * pi);
    Rgb colour = kCard;
    // y grows upwards, so the inner hexagon sits 3 higher and the darker rim is 4 deep at the top
    // tip, 10 at the bottom.
    if (InHexagon(x, y, tile))
        colour = InHexagon(x, y - 3, tile - 7) ? kGold : Mix(kGold, kCard, 0.35f);
    for (int d = 0; d < kDots; ++d) {
        float angle = 2 * pi * static_cast<float>(d) / kDots;
        // Dot 0 is at the top and the count runs clockwise. The ring stays clear of the largest
        // tile, so dots can be mixed with the card alone.
        float dx = x - 48 * std::sin(angle);
        float dy = y - 48 * std::cos(angle);
        if (dx * dx + dy * dy > 36)
            continue;
        // Adding kDots keeps the remainder from going negative: at frame 2, dot 3 is 11 behind.
        // Brightness drops a sixth per place, down to 0.15.
        int behind = (frame - d + kDots) % kDots;  // 0: the leading dot
        colour = Mix(kCard, kDot, std::max(0.15f, 1.0f - static_cast<float>(behind) / 6));
    }
    return colour;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sandbox_gif OUTPUT.gif\n");
        return 2;
    }
    gif_writer::Animation animation;
    animation.width = kSize;
    animation.height = kSize;
    animation.loopCount = 0;
    // Index 0 is the transparent colour.
    animation.palette.push_back({0x1B, 0x22, 0x30});
    // Shared by all frames, since the encoder writes a single global palette. Index 0 is left out,
    // so no drawn colour is looked up as transparent.
    std::map<std::array<uint8_t, 3>, uint8_t> indexOf;
    for (int f = 0; f < kFrames; ++f) {
        gif_writer::Frame frame;
        frame.width = kSize;
        frame.height = kSize;
        frame.delayHundredths = 8;
        frame.transparent = 0;
        // Without clearing, transparent pixels would keep showing the last frame's dots and larger
        // tile.
        frame.disposal = 2;
        for (int py = 0; py < kSize; ++py) {
            for (int px = 0; px < kSize; ++px) {
                Rgb sum{};
                for (int s = 0; s < kSamples * kSamples; ++s) {
                    float x = static_cast<float>(px) + (static_cast<float>(s % kSamples) + 0.5f) / kSamples -
                              kSize / 2.0f;
                    float y = kSize / 2.0f -
                              (static_cast<float>(py) + (static_cast<float>(s / kSamples) + 0.5f) / kSamples);
                    Rgb c = Shade(f, x, y);
                    for (int i = 0; i < 3; ++i)
                        sum[i] += c[i];
                }
                // Colours rounded to 6 bits a channel stay under the palette's 256; the bare card is left
                // transparent, so the card itself shows through.
                std::array<uint8_t, 3> rgb{};
                bool bare = true;
                for (int i = 0; i < 3; ++i) {
                    float v = sum[i] / (kSamples * kSamples);
                    bare = bare && std::abs(v - kCard[i]) < 0.5f;
                    int rounded = static_cast<int>(std::lround(v));
                    // The top two bits refill the two cleared ones, so 255 stays 255 instead of
                    // falling to 252.
                    rgb[i] = static_cast<uint8_t>(std::min(255, (rounded & ~3) | (rounded >> 6)));
                }
                if (bare) {
                    frame.indices.push_back(0);
                    continue;
                }
                auto it = indexOf.find(rgb);
                if (it == indexOf.end()) {
                    // Indices are single bytes: a 257th colour would wrap to 0, the transparent
                    // one.
                    if (animation.palette.size() == 256) {
                        std::fprintf(stderr, "make_sandbox_gif: more than 256 colours\n");
                        return 1;
                    }
                    it = indexOf.emplace(rgb, static_cast<uint8_t>(animation.palette.size())).first;
                    animation.palette.push_back(rgb);
                }
                frame.indices.push_back(it->second);
            }
        }
        animation.frames.push_back(std::move(frame));
    }
    // Opened only after all frames are built, so running out of colours leaves an existing file
    // untouched.
    std::ofstream out(argv[1], std::ios::binary);
    out << gif_writer::Encode(animation);
    return out.good() ? 0 : 1;
}
