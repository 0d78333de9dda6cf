// The configuration service's documents: the settings list and the ad-distribution record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/version_ad.h"

namespace OstraLib {

struct ConfigItem {
    std::string conKey;
    std::string conValue;
};

// The widest a remote weight and group may be: eleven weights add up within int, and the groups are few.
inline constexpr int kMaxAdWeight = 1000000;
inline constexpr int kMaxAdGroup = 1000;

// The settings answer: exactly one JSON array of objects. Fields left out keep their defaults, unknown
// fields are skipped, a field of the wrong type fails. Nothing (with the reason in `error`) when it does
// not read; the answer is measured for nesting before it is parsed.
std::optional<std::vector<ConfigItem>> ConfigItemsFromAnswer(std::string_view answer, std::string& error);
// The ad-distribution answer: exactly one JSON object. An entry with a value out of its range (a network
// other than 0..10, a weight outside 0..kMaxAdWeight, a group outside 0..kMaxAdGroup, a number past int) is
// left out, its reason added to `refused`, so that its slot keeps what it holds.
std::optional<AdItem> AdItemFromAnswer(std::string_view answer, std::string& error,
                                       std::vector<std::string>& refused);

}  // namespace OstraLib
