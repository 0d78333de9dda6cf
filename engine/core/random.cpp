// The game's uniform draws over mt19937_64: Lemire's nearly divisionless integer draw and a float from one
// 64-bit word, the two algorithms of GCC's libstdc++ for these types, written out so every library and
// compiler draws the same numbers.
#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

// The high and low halves of the 128-bit product, from 32-bit halves: not every target has a 128-bit type.
struct Wide {
    uint64_t high;
    uint64_t low;
};

Wide Multiply(uint64_t a, uint64_t b) {
    uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    uint64_t lowLow = aLow * bLow;
    uint64_t highLow = aHigh * bLow;
    uint64_t lowHigh = aLow * bHigh;
    uint64_t highHigh = aHigh * bHigh;
    uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// 0 <= result < range, without bias: the high word of word * range, drawing again while the low word
// falls in the few values that would favour some results.
uint64_t Below(std::mt19937_64& gen, uint64_t range) {
    Wide product = Multiply(gen(), range);
    if (product.low < range) {
        uint64_t threshold = (0 - range) % range;
        while (product.low < threshold)
            product = Multiply(gen(), range);
    }
    return product.high;
}

// 0 <= result < 1: one word scaled by 2^-64 in float, where a word that rounds up to 1 gives the float
// just below it.
float Canonical(std::mt19937_64& gen) {
    float sum = static_cast<float>(gen());
    float unit = sum / 18446744073709551616.0f;
    if (unit >= 1.0f)
        unit = std::nextafter(1.0f, 0.0f);
    return unit;
}

}  // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Below(gen_, span)));
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // The top is included by drawing up to the next float above it, as [a, b) draws do.
    float top = std::nextafter(max, max + 1);
    float span = top - min;
    float scaled = Canonical(gen_) * span;
    return scaled + min;
}

}  // namespace engine
