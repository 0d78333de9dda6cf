// Building and reading the ad tables and their group tables.
#include "ads/version_ad.h"

#include <algorithm>

#include <fmt/format.h>

namespace OstraLib {

AdTable DefaultAdTable(const std::array<int, AD_NUM>& groups) {
    AdTable table;
    for (int k = 0; k < AD_NUM; ++k) {
        auto slot = static_cast<size_t>(k);
        // Slot number and network number agree only at this point: SetAdTableValue stores the
        // index its caller passes.
        table[slot] = {k, std::string(AD_NAME[slot]), k == AD_IRONSRC ? 100 : 0, groups[slot]};
    }
    return table;
}

VersionAdGroups GroupAdTable(const AdTable& table) {
    VersionAdGroups groups;
    // Entries are copied, so a later change to the table reaches the groups only when they are
    // built again. Group numbers 1, 10 and 2 give the keys "1", "10", "2" in that order.
    for (const VersionAd& entry : table)
        groups[std::to_string(entry.g)].push_back(entry);
    return groups;
}

void SetAdTableValue(AdTable& table, int index, const std::string& adName, int value, int group) {
    auto slot = std::find(AD_NAME.begin(), AD_NAME.end(), adName);
    if (slot != AD_NAME.end())
        table[static_cast<size_t>(slot - AD_NAME.begin())] = {index, adName, value, group};
}

namespace {

template <class Entries>
int FirstAmount(const Entries& entries, int id) {
    // Searches by the stored network number, not by slot. A result of 0 can mean either a missing
    // entry or one whose weight is 0.
    auto it = std::find_if(entries.begin(), entries.end(), [id](const VersionAd& e) { return e.i == id; });
    return it == entries.end() ? 0 : it->a;
}

}  // namespace

int GetAmountById(const std::vector<VersionAd>& items, int id) {
    return FirstAmount(items, id);
}

int GetAmountById(const AdTable& table, int id) {
    return FirstAmount(table, id);
}

std::vector<VersionAd> GroupOf(const VersionAdGroups& groups, const std::string& key) {
    auto it = groups.find(key);
    return it == groups.end() ? std::vector<VersionAd>{} : it->second;
}

std::vector<VersionAd> OtherGroups(const VersionAdGroups& groups) {
    std::vector<VersionAd> others;
    for (const auto& [key, items] : groups)
        if (key != "1" && key != "2" && key != "3" && key != "4")
            others.insert(others.end(), items.begin(), items.end());
    return others;
}

bool GroupContains(const VersionAdGroups& groups, const std::string& key, int type) {
    auto it = groups.find(key);
    return it != groups.end() && std::any_of(it->second.begin(), it->second.end(),
                                             [type](const VersionAd& e) { return e.i == type; });
}

std::string FormatAdTable(std::string_view title, const AdTable& table) {
    std::string line = fmt::format("{}:{{", title);
    // Each entry ends with a comma, the last one too: a at 0 and b at 100 print as
    // "video:{a:0,b:100,}".
    for (const VersionAd& entry : table)
        line += fmt::format("{}:{},", entry.n, entry.a);
    return line + "}";
}

}  // namespace OstraLib
