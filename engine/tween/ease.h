// Easing curves by name.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, InSine, OutSine, InQuad, OutQuad, InQuart, OutQuint, OutExpo, OutBack, InOutBack,
                  OutBounce, InOutQuart };

// The ease a tween gets when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;

// t in 0..1 to eased progress; 0 maps to 0 and 1 to 1 for every curve.
float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
