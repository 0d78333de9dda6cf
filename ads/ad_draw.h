// The weighted draw inside one group of an ad-table, and the walk over the groups in key order.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ads/version_ad.h"

namespace OstraLib {

using ReadyTest = std::function<bool(int type)>;

// The first of the kept networks whose running sum of weights (each taken from the first entry of items
// with that network) exceeds r; AD_NONE when there is none. Ties go to list order.
int PickByWeight(const std::vector<int>& kept, const std::vector<VersionAd>& items, int r);
// Keeps the ready networks of items in list order, draws 0 <= r < their total weight (0 when the total is
// 0) from the ad host's random source and picks by weight. kind names the ad kind in the log.
int DrawInGroup(const std::vector<VersionAd>& items, const ReadyTest& ready, std::string_view kind);
// The first group, in key order, whose draw yields a network; AD_NONE when none does.
int DrawFromGroups(const VersionAdGroups& groups, const ReadyTest& ready, std::string_view kind);

}  // namespace OstraLib
