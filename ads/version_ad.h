// One weighted ad-table entry, the group tables built from an ad table, and the remote ad record.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_type.h"

namespace OstraLib {

struct VersionAd {
    int i = AD_NONE;  // network
    std::string n;    // network name as in AD_NAME
    int a = 0;        // weight; 0 keeps the network out of every draw
    int g = 0;        // group number
    friend bool operator==(const VersionAd&, const VersionAd&) = default;
};

using AdTable = std::array<VersionAd, AD_NUM>;
// Group number as decimal text to its entries in table-slot order. Keys compare as text: "10" < "2".
using VersionAdGroups = std::map<std::string, std::vector<VersionAd>>;

// The ad-distribution record as the configuration service sends it.
struct AdItem {
    int v = 0;
    std::string g;
    std::string c;
    std::vector<VersionAd> banners;
    std::vector<VersionAd> inters;
    std::vector<VersionAd> videos;
};

// Slot k of every default table is network k with weight 0, except ironSource at 100.
AdTable DefaultAdTable(const std::array<int, AD_NUM>& groups);
VersionAdGroups GroupAdTable(const AdTable& table);
// Overwrites the slot whose AD_NAME is adName; an unknown name changes nothing.
void SetAdTableValue(AdTable& table, int index, const std::string& adName, int value, int group);
// Weight of the first entry whose network is id; 0 when none.
int GetAmountById(const std::vector<VersionAd>& items, int id);
int GetAmountById(const AdTable& table, int id);
// That group's entries, or none.
std::vector<VersionAd> GroupOf(const VersionAdGroups& groups, const std::string& key);
// All groups other than "1" to "4", concatenated in key order.
std::vector<VersionAd> OtherGroups(const VersionAdGroups& groups);
bool GroupContains(const VersionAdGroups& groups, const std::string& key, int type);
// "title:{name:weight,...}" for the log.
std::string FormatAdTable(std::string_view title, const AdTable& table);

}  // namespace OstraLib
