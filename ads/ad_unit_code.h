// The app's registrations with the ad networks (app ids, signatures, placements, ad units) and their
// hand-over to the activity at start-up. The values are per build: they come from a JSON file that ships
// with the game, not from the code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace OstraLib {

struct AdUnits {
    std::string chartboostAppId, chartboostAppSignature;
    std::string vungleAppId, vungleBanner, vungleInter, vungleRewarded;
    std::string admobInter, admobRewarded;
    std::string facebookInter, facebookRewarded;
    std::string ironAppKey;
};

// The JSON form: {"chartboost": {"appId", "appSignature"}, "vungle": {"appId", "banner", "inter",
// "rewarded"}, "admob": {"inter", "rewarded"}, "facebook": {"inter", "rewarded"}, "iron": {"appKey"}},
// every field a string and all of them present; anything else fails with the reason in `error`.
std::optional<AdUnits> ParseAdUnits(std::string_view json, std::string& error);
std::optional<AdUnits> LoadAdUnits(const std::filesystem::path& file, std::string& error);

class AdUnitCode {
  public:
    static constexpr std::string_view kFileName = "ad_units.json";

    // Set by the program before the scene starts; without them the networks are not told any.
    static inline std::optional<AdUnits> units;

    // setChartboost, setVungle, setAdmob, setFacebook, setIron, in that order.
    static void InitAdUnitCode();

  private:
    static void SetChartboost(const AdUnits& u);
    static void SetVungle(const AdUnits& u);
    static void SetAdmobLow(const AdUnits& u);
    static void SetFacebookLow(const AdUnits& u);
    static void SetIronAppId(const AdUnits& u);
};

}  // namespace OstraLib
