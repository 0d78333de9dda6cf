// The configuration service's documents: the settings list and the ad-distribution record, as wrapped text.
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

// The field "Items" of `wrapped` as a list; fields left out keep their defaults, unknown fields are
// skipped, a field of the wrong type fails. Nothing (with the reason in `error`) when it does not read.
std::optional<std::vector<ConfigItem>> ConfigItemsFromJson(std::string_view wrapped, std::string& error);
std::optional<std::vector<AdItem>> AdItemsFromJson(std::string_view wrapped, std::string& error);

}  // namespace OstraLib
