// One remote setting's value read and checked against what its key accepts, before anything is applied.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OstraLib {

// The interstitial period a remote value may set, in seconds: a negative or endless one would break the
// pacing (interstitials at every chance, or never).
inline constexpr float kMaxInterPeriod = 3600;

struct SettingCheck {
    enum class Outcome {
        Take,    // apply `number` (the text itself for the text keys)
        Refuse,  // the setting stays; `reason` says why
        Stop,    // a strictly read value that does not parse: the items after it are not applied either
        Unknown  // a key of no use here
    };
    Outcome outcome = Outcome::Unknown;
    // The value read: always for Take of a numeric key, and for Refuse of a number out of its range.
    std::optional<double> number;
    std::string reason;
};

// InterPeriod: a decimal in 0..kMaxInterPeriod; AdTest, AdTimeStore: any integer (strict); the load
// priorities 1..4, AdTimer_P1..P4 30..120, TouTiao_Inter and TouTiao_Video 0..4; shutdown and marketid any
// text. Leading and trailing blanks and a leading "+" are allowed around a number.
SettingCheck CheckSetting(std::string_view key, std::string_view value);

}  // namespace OstraLib
