// Fuzz target: any bytes as the ad-distribution answer. A record that reads holds only entries within
// their ranges (a network left out stays AD_NONE), so the weighted draw can never overflow.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config_item.h"

namespace {

void Check(const std::vector<OstraLib::VersionAd>& entries) {
    for (const OstraLib::VersionAd& e : entries)
        if (e.i < OstraLib::AD_NONE || e.i >= OstraLib::AD_NUM || e.a < 0 || e.a > OstraLib::kMaxAdWeight ||
            e.g < 0 || e.g > OstraLib::kMaxAdGroup)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> refused;
    auto item = OstraLib::AdItemFromAnswer(std::string_view(reinterpret_cast<const char*>(data), size), error,
                                           refused);
    if (!item) {
        if (error.empty())
            std::abort();
        return 0;
    }
    Check(item->banners);
    Check(item->inters);
    Check(item->videos);
    return 0;
}
