// The easing curves and their names.
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Turns linear progress into eased progress: Evaluate pins both ends, then picks a formula by
// enumerator and hands the bounce to a piecewise helper. EaseFromName looks text up in a fixed
// table. No state is kept between calls. A new curve needs an enumerator, a case and a table row.
constexpr float kHalfPi = 1.57079632679f;
constexpr float kBack = 1.70158f;             // overshoot of the Back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot spread over two halves

float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas of equal steepness; k is d squared, so the first reaches 1 at t = 1/d. The
    // others bottom out at 0.75, 0.9375 and 0.984375 and join at 1: at t = 2/d, k * (0.5/d)^2 is
    // 0.25, plus 0.75.
    if (t < 1 / d)
        return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

constexpr std::array<std::pair<std::string_view, Ease>, 12> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InQuart", Ease::InQuart},
    {"OutQuint", Ease::OutQuint},
    {"OutExpo", Ease::OutExpo},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"OutBounce", Ease::OutBounce},
    {"InOutQuart", Ease::InOutQuart},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned so a finished tween lands exactly, whatever the curve's rounding.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // What remains of the way; the polynomial Out curves are In curves run backwards from the end.
    float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuint:
            return 1 - u * u * u * u * u;
        case Ease::OutExpo:
            // Gets no further than about 0.999 as t nears 1; the pin above closes the gap.
            return 1 - std::exp2(-10 * t);
        case Ease::OutBack:
            // Passes 1 before settling: t = 0.5 gives about 1.088.
            return 1 + u * u * (kBack - (kBack + 1) * u);
        case Ease::InOutBack: {
            float s = 2 * t;
            // Dips below 0 first, to about -0.1 at t = 0.25; both halves meet at 0.5.
            if (s < 1)
                return s * s * ((kBackInOut + 1) * s - kBackInOut) / 2;
            s -= 2;
            return (s * s * ((kBackInOut + 1) * s + kBackInOut) + 2) / 2;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    }
    return t;
}

// Names match exactly, case included; an unknown one gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (auto& [n, ease] : kNames)
        if (n == name)
            return ease;
    return std::nullopt;
}

}  // namespace engine
