/*
 * Judges one remote setting from its key and text and returns a verdict without applying anything.
 * CheckSetting picks the rule by key, the helpers parse the whole text and test its range, and the
 * result carries an outcome, the number if there is one, and a reason when it is not taken.
 * Unreadable text gives Stop for some keys and Refuse for others, so the choice of helper matters
 * when a key is added.
 */
#include "ads/config_setting.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/number_text.h"

namespace OstraLib {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text as a number, or nothing; an optional leading "+" is taken as the phone's parser takes it.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars does not accept a leading "+", so one is removed first; "+45" reads as 45, while
    // "++45" still fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseFloat(text);
    } else {
        T value{};
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Requiring end to reach the end of the text rejects "45s", where from_chars alone would
        // report 45. A number past the type's range sets err.
        if (err != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
        return value;
    }
}

SettingCheck Take(std::optional<double> number) {
    return {SettingCheck::Outcome::Take, number, {}};
}

SettingCheck Refuse(std::string reason, std::optional<double> number = std::nullopt) {
    return {SettingCheck::Outcome::Refuse, number, std::move(reason)};
}

SettingCheck Stop(std::string_view value, const char* kind) {
    return {SettingCheck::Outcome::Stop, std::nullopt, fmt::format("\"{}\" is not {}", value, kind)};
}

SettingCheck IntInRange(std::string_view value, int low, int high) {
    std::optional<int> v = ParseNumber<int>(value);
    if (!v)
        return Refuse(fmt::format("\"{}\" is not an integer", value));
    if (*v < low || *v > high)
        return Refuse(fmt::format("{} is outside {}..{}", *v, low, high), *v);
    return Take(*v);
}

// Takes whatever fits in int, with no range; unreadable text stops rather than refuses.
SettingCheck StrictInt(std::string_view value) {
    std::optional<int> v = ParseNumber<int>(value);
    return v ? Take(*v) : Stop(value, "an integer");
}

constexpr std::array<std::string_view, 6> kRangedKeys{"AdTimer_P1", "AdTimer_P2",    "AdTimer_P3",
                                                      "AdTimer_P4", "TouTiao_Inter", "TouTiao_Video"};

}  // namespace

SettingCheck CheckSetting(std::string_view key, std::string_view value) {
    // The text of these keys is not examined, so no number is returned.
    if (key == "shutdown" || key == "marketid")
        return Take(std::nullopt);
    if (key == "InterPeriod") {
        std::optional<float> period = ParseNumber<float>(value);
        if (!period)
            return Stop(value, "a number");
        // The isfinite test is needed for NaN, which is neither below 0 nor above the maximum and
        // would pass both comparisons.
        if (!std::isfinite(*period) || *period < 0 || *period > kMaxInterPeriod)
            return Refuse(fmt::format("\"{}\" is outside 0..{}", value, kMaxInterPeriod));
        return Take(*period);
    }
    if (key == "AdTest" || key == "AdTimeStore")
        return StrictInt(value);
    if (key == "Inter_Load_Priority" || key == "Video_Load_Priority")
        return IntInRange(value, 1, 4);
    for (std::string_view ranged : kRangedKeys)
        if (key == ranged)
            return ranged.starts_with("AdTimer") ? IntInRange(value, 30, 120) : IntInRange(value, 0, 4);
    // A key without a rule yields a default-constructed SettingCheck.
    return {};
}

}  // namespace OstraLib
