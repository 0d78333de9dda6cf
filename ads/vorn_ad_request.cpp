/*
 * Fetches one ad record through ConfigService and hands it to AdsManager. Start sends the normal
 * request and GetAdConfigTest the test one; both go through Request, whose success callback passes
 * the body to ApplyAnswer. The two share the one task handle, which OnDestroy cancels.
 */
#include "ads/vorn_ad_request.h"

#include <fmt/format.h>

#include "ads/ads_manager.h"
#include "ads/config_item.h"
#include "ads/config_service.h"
#include "ads/configuration.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

void VornAdRequest::Awake() {
    ClaimKeptInstance(instance, *this);
}

void VornAdRequest::Start() {
    Request(
        fmt::format(kPath, Configuration::APP_NAME, Configuration::CHANNEL, Configuration::AD_BANNER_VERSION,
                    Configuration::AD_INTER_VERSION, Configuration::AD_VIDEO_VERSION),
        false);
}

void VornAdRequest::OnDestroy() {
    // The request's callbacks hold a raw this, so one still in flight is cancelled before the
    // component goes.
    if (task)
        task->Cancel();
    ReleaseInstance(instance, *this);
}

void VornAdRequest::GetAdConfigTest() {
    adTestGet = true;
    Request(fmt::format(kTestPath, Configuration::APP_NAME, Configuration::CHANNEL), true);
}

void VornAdRequest::Request(std::string path, bool test) {
    // Copied by value into both callbacks, which may run after Request has returned. It stays
    // silent until GetAdConfigTest has set adTestGet.
    auto tip = [this](std::string_view outcome) {
        if (adTestGet && showTip)
            showTip(outcome);
    };
    ConfigService::Request(
        *this, path, test ? "--url vorn request " : "", task,
        [this, tip](const std::string& answer) { tip(ApplyAnswer(answer) ? "success" : "fail"); },
        [tip] { tip("fail"); });
}

bool VornAdRequest::ApplyAnswer(const std::string& answer) {
    std::string wrapped = "{\"Items\":[" + answer + "]}";
    engine::Log("{}", wrapped);
    std::string error;
    std::vector<std::string> refused;
    std::optional<AdItem> item = AdItemFromAnswer(answer, error, refused);
    if (!item) {
        engine::Log("vorn request error the ad record does not read: {}", error);
        return false;
    }
    engine::Log("vorn request success");
    for (const std::string& why : refused)
        engine::LogWarning("--ad record: {}; left out, its slot keeps what it holds", why);
    // Without an engine the record is still applied, just not stored.
    if (engine::Engine* eng = engine())
        eng->store().SetString(kSaveKey, wrapped);
    AdsManager::instance().SetAdValue({std::move(*item)});
    return true;
}

}  // namespace OstraLib
