// Enum names of the ad networks.
#include "ads/ad_type.h"

namespace OstraLib {
namespace {

// The order must follow the AdType values, because AdTypeName uses the value as the index.
constexpr std::array<std::string_view, AD_NUM> kEnumNames = {
    "AD_GDT",  "AD_ADMOB",    "AD_CHARTBOOST", "AD_APPLOVIN", "AD_IRONSRC",   "AD_VUNGLE",
    "AD_LUDO", "AD_FACEBOOK", "AD_BYTEDANCE",  "AD_UPLTV",    "AD_COMPETITOR"};

}  // namespace

bool IsAdType(int type) {
    return type >= 0 && type < AD_NUM;
}

std::string_view AdTypeName(int type) {
    return IsAdType(type) ? kEnumNames[static_cast<size_t>(type)] : std::string_view{};
}

std::string_view AdTypeTag(int type) {
    // Outside the range the name is empty, and substr throws when it starts past the end, hence
    // offset 0 there.
    return AdTypeName(type).substr(IsAdType(type) ? 3 : 0, 2);
}

}  // namespace OstraLib
