// Reading the ad registrations and pushing them to the activity.
#include "ads/ad_unit_code.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ads/json_text.h"
#include "ads/native_activity.h"
#include "engine/core/log.h"
#include "engine/store/file_text.h"

namespace OstraLib {
namespace {

using Json = nlohmann::json;

// One field of one network; throws with the field's path when it is missing or not a string.
std::string Field(const Json& root, const char* network, const char* field) {
    // find is used because operator[] on a const JSON object has no defined result for a missing
    // key. The end test must come before the type test, as the end iterator may not be
    // dereferenced.
    auto n = root.find(network);
    if (n == root.end() || !n->is_object())
        throw std::runtime_error(fmt::format("\"{}\" must be an object", network));
    auto f = n->find(field);
    if (f == n->end() || !f->is_string())
        throw std::runtime_error(fmt::format("\"{}.{}\" must be a string", network, field));
    // The type was checked above, so get does not raise the library's own type error, which is no
    // std::runtime_error and would pass the handler in ParseAdUnits. An empty string is accepted.
    return f->get<std::string>();
}

}  // namespace

std::optional<AdUnits> ParseAdUnits(std::string_view json, std::string& error) {
    std::optional<Json> parsed = ParseJsonObject(json, error);
    if (!parsed)
        return std::nullopt;
    const Json& root = *parsed;
    // The first bad field ends the reading and its message becomes the error: a "vungle" object
    // without "banner" gives "vungle.banner" must be a string. The units are local, so a caller
    // never gets a half-filled set.
    try {
        AdUnits u;
        u.chartboostAppId = Field(root, "chartboost", "appId");
        u.chartboostAppSignature = Field(root, "chartboost", "appSignature");
        u.vungleAppId = Field(root, "vungle", "appId");
        u.vungleBanner = Field(root, "vungle", "banner");
        u.vungleInter = Field(root, "vungle", "inter");
        u.vungleRewarded = Field(root, "vungle", "rewarded");
        u.admobInter = Field(root, "admob", "inter");
        u.admobRewarded = Field(root, "admob", "rewarded");
        u.facebookInter = Field(root, "facebook", "inter");
        u.facebookRewarded = Field(root, "facebook", "rewarded");
        u.ironAppKey = Field(root, "iron", "appKey");
        return u;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<AdUnits> LoadAdUnits(const std::filesystem::path& file, std::string& error) {
    // The read is given a size limit, and its failure is reported without trying to parse. The
    // error text can thus come from the file stage or from the JSON stage.
    engine::FileText text = engine::ReadFileText(file, engine::kJsonSettingLimit);
    if (!text.ok()) {
        error = text.reason;
        return std::nullopt;
    }
    return ParseAdUnits(text.text, error);
}

void AdUnitCode::InitAdUnitCode() {
    // Missing units are no fatal error: the calls to the activity are skipped and the start-up
    // goes on. Units set after this call reach the networks only if it is called again.
    if (!units) {
        engine::LogWarning("no ad unit codes: the ad networks start without their registrations");
        return;
    }
    SetChartboost(*units);
    SetVungle(*units);
    SetAdmobLow(*units);
    SetFacebookLow(*units);
    SetIronAppId(*units);
}

void AdUnitCode::SetChartboost(const AdUnits& u) {
    // The activity gets bare strings by position, here and in the calls below. Two swapped
    // arguments would still compile and register the wrong value, so the order is part of the
    // contract with the native side.
    NativeActivity::Instance()->Call("setChartboost", u.chartboostAppId, u.chartboostAppSignature);
}

void AdUnitCode::SetVungle(const AdUnits& u) {
    NativeActivity::Instance()->Call("setVungle", u.vungleAppId, u.vungleBanner, u.vungleInter,
                                     u.vungleRewarded);
}

void AdUnitCode::SetAdmobLow(const AdUnits& u) {
    NativeActivity::Instance()->Call("setAdmob", u.admobInter, u.admobRewarded);
}

void AdUnitCode::SetFacebookLow(const AdUnits& u) {
    NativeActivity::Instance()->Call("setFacebook", u.facebookInter, u.facebookRewarded);
}

void AdUnitCode::SetIronAppId(const AdUnits& u) {
    NativeActivity::Instance()->Call("setIron", u.ironAppKey);
}

}  // namespace OstraLib
