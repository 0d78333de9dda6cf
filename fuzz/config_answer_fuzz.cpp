// Fuzz target: any bytes as the configuration service's settings answer, each item checked as the game
// checks it before applying. A value taken is always within its key's range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ads/config_item.h"
#include "ads/config_setting.h"

using OstraLib::SettingCheck;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto items =
        OstraLib::ConfigItemsFromAnswer(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!items) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const OstraLib::ConfigItem& item : *items) {
        SettingCheck check = OstraLib::CheckSetting(item.conKey, item.conValue);
        if (check.outcome != SettingCheck::Outcome::Take)
            continue;
        if (item.conKey == "InterPeriod" && (!check.number || !std::isfinite(*check.number) ||
                                             *check.number < 0 || *check.number > OstraLib::kMaxInterPeriod))
            std::abort();
        if (item.conKey.starts_with("AdTimer_P") && (*check.number < 30 || *check.number > 120))
            std::abort();
        if (item.conKey.ends_with("_Load_Priority") && (*check.number < 1 || *check.number > 4))
            std::abort();
    }
    return 0;
}
