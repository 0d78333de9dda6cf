// The ad networks by index (the int every native ad method takes), their names and the banner placements.
#pragma once

#include <array>
#include <string_view>

namespace OstraLib {

enum AdType : int {
    AD_NONE = -1,
    AD_GDT = 0,
    AD_ADMOB = 1,
    AD_CHARTBOOST = 2,
    AD_APPLOVIN = 3,
    AD_IRONSRC = 4,
    AD_VUNGLE = 5,
    AD_LUDO = 6,
    AD_FACEBOOK = 7,
    AD_BYTEDANCE = 8,
    AD_UPLTV = 9,
    AD_COMPETITOR = 10,
};
inline constexpr int AD_NUM = 11;

// Network names by index, as the remote ad-distribution record spells them.
inline constexpr std::array<std::string_view, AD_NUM> AD_NAME = {
    "gdt",  "admob",    "chartboost", "applovin", "ironsrc",   "vungle",
    "ludo", "facebook", "bytedance",  "upltv",    "competitor"};

// Networks switched on before any remote record: Chartboost, ironSource and Vungle.
inline constexpr std::array<int, AD_NUM> kDefaultAdEnable = {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0};

enum BannerAlign { BOTTOM_Y_0 = 0, BOTTOM_Y_15 = 1 };

// "AD_IRONSRC" for 4; "" outside 0..10.
std::string_view AdTypeName(int type);
// The two letters after "AD_" ("IR" for ironSource); "" outside 0..10.
std::string_view AdTypeTag(int type);
bool IsAdType(int type);

}  // namespace OstraLib
