// The weighted network draw.
#include "ads/ad_draw.h"

#include "ads/ad_host.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace OstraLib {

int PickByWeight(const std::vector<int>& kept, const std::vector<VersionAd>& items, int r) {
    int sum = 0;
    for (int type : kept) {
        // The weight is looked up by network, not by position, so a network kept twice adds its
        // first entry's weight twice.
        sum += GetAmountById(items, type);
        // The strict comparison keeps weight 0 from winning. With weights 30, 0, 70, r = 29 gives
        // the first network and r = 30 the third, as the sum is still 30 at the second.
        if (r < sum)
            return type;
    }
    return AD_NONE;
}

int DrawInGroup(const std::vector<VersionAd>& items, const ReadyTest& ready, std::string_view kind) {
    std::vector<int> kept;
    for (const VersionAd& entry : items) {
        if (ready(entry.i)) {
            kept.push_back(entry.i);
            engine::Log("--{} {} ready!", kind, entry.i);
        } else {
            engine::Log("--{} {} NOT ready!", kind, entry.i);
        }
    }
    engine::Log("--{} ready count = {}", kind, kept.size());
    // Summed with the same lookup as in PickByWeight, so a drawn r below the total lands on a
    // network. When the ready networks all weigh 0, nothing is picked and DrawFromGroups moves on.
    int total = 0;
    for (int type : kept)
        total += GetAmountById(items, type);
    int r = AdHost::engine ? AdHost::engine->random.Range(0, total) : 0;
    engine::Log("--{} rand ad = {} val_add = {}", kind, r, total);
    int chosen = PickByWeight(kept, items, r);
    if (chosen != AD_NONE)
        engine::Log("--{} gen ad type = {}", kind, chosen);
    return chosen;
}

int DrawFromGroups(const VersionAdGroups& groups, const ReadyTest& ready, std::string_view kind) {
    for (const auto& [key, items] : groups) {
        engine::Log("--{} group {} size {}", kind, key, items.size());
        if (int chosen = DrawInGroup(items, ready, kind); chosen != AD_NONE)
            return chosen;
    }
    return AD_NONE;
}

}  // namespace OstraLib
