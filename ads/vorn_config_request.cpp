/*
 * Fetches a list of key and value settings and spreads it over the ad classes' static fields and
 * singletons. Start sends the request, ApplyAnswer reads the body into items, and ProcessItemData
 * runs each item through CheckSetting and acts on its outcome. The ad preload starts only after
 * the whole list has gone through without a Stop.
 */
#include "ads/vorn_config_request.h"

#include <optional>

#include <fmt/format.h>

#include "ads/ad_bridge.h"
#include "ads/ad_request_timer.h"
#include "ads/application_monitor.h"
#include "ads/config_service.h"
#include "ads/config_setting.h"
#include "ads/configuration.h"
#include "ads/inter_timing.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/common.h"

namespace OstraLib {
namespace {

// Needs check.number to be set: reading an empty optional is undefined.
int AsInt(const SettingCheck& check) {
    return static_cast<int>(*check.number);
}

// Turns the scale round before storing: a setting of 1 is passed on as 3, and 3 as 1. A number is
// logged even when it is refused, but only a Take reaches the bridge.
void LoadPriority(std::string_view key, const SettingCheck& check, void (AdBridge::*set)(int)) {
    if (check.number)
        engine::Log("--{} {}", key, AsInt(check));
    if (check.outcome == SettingCheck::Outcome::Take)
        (AdBridge::instance().*set)(4 - AsInt(check));
}

}  // namespace

void VornConfigRequest::Start() {
    // The empty failure handler means a failed request changes no setting and starts no preload
    // here.
    ConfigService::Request(*this, fmt::format(kPath, Configuration::APP_NAME, Configuration::CHANNEL), "",
                           task, ApplyAnswer, {});
}

void VornConfigRequest::OnDestroy() {
    if (task)
        task->Cancel();
}

void VornConfigRequest::ApplyAnswer(const std::string& answer) {
    // Doubled braces are fmt's escape for single ones, so an answer of [] is logged as
    // {"Items":[]}.
    engine::Log("{{\"Items\":{}}}", answer);
    std::string error;
    std::optional<std::vector<ConfigItem>> items = ConfigItemsFromAnswer(answer, error);
    if (!items) {
        engine::Log("vorn request error the settings do not read: {}", error);
        return;
    }
    // The preload comes last so that it runs with the new settings in place. An empty list also
    // counts as applied and starts it.
    if (ProcessItemData(*items))
        ApplicationMonitor::LoadAds();
}

bool VornConfigRequest::ProcessItemData(const std::vector<ConfigItem>& itemData) {
    for (const ConfigItem& item : itemData) {
        const std::string& key = item.conKey;
        const std::string& value = item.conValue;
        SettingCheck check = CheckSetting(key, value);
        if (check.outcome == SettingCheck::Outcome::Unknown)
            continue;
        // Nothing is rolled back: if the second of three items stops the run, the first stays
        // applied and the third is never looked at.
        if (check.outcome == SettingCheck::Outcome::Stop) {
            engine::LogWarning("--config {}: {}; it and the settings after it are not applied", key,
                               check.reason);
            return false;
        }
        bool take = check.outcome == SettingCheck::Outcome::Take;
        bool priority = key == "Inter_Load_Priority" || key == "Video_Load_Priority";
        // A priority that is a number has its own line, whatever its range.
        if (!take && !(priority && check.number))
            engine::LogWarning("--config {}: {}; the setting stays", key, check.reason);
        // The four branches before the !take test run for refused values too: shutdown and
        // marketid are stored as plain text whatever the outcome, and LoadPriority checks the
        // outcome itself.
        if (key == "shutdown") {
            Shutdown = value;
        } else if (key == "marketid") {
            MarketId = value;
        } else if (key == "Inter_Load_Priority") {
            LoadPriority(key, check, &AdBridge::SetInterLoadPriority);
        } else if (key == "Video_Load_Priority") {
            LoadPriority(key, check, &AdBridge::SetVideoLoadPriority);
        } else if (!take) {
            // Every branch below reads check.number without testing it, so a new numeric key
            // belongs after this line and relies on CheckSetting giving a number with Take.
            continue;
        } else if (key == "InterPeriod") {
            Configuration::InterShowPeriod = static_cast<float>(*check.number);
            engine::Log("--InterPeriod {}", Configuration::InterShowPeriod);
        } else if (key == "AdTest") {
            Common::adTestOpen = *check.number > 0;
            engine::Log("--AdTest {}", Common::adTestOpen);
        } else if (key == "AdTimeStore") {
            // Zero is accepted but has no effect, unlike AdTest, where it switches the flag off.
            if (*check.number > 0) {
                engine::Log("--AdTimeStore true");
                if (InterTiming::Instance)
                    InterTiming::Instance->AddTimeStore();
            }
        } else if (key == "AdTimer_P1") {
            AdRequestTimer::adP1CheckTime = AsInt(check);
        } else if (key == "AdTimer_P2") {
            AdRequestTimer::adP2CheckTime = AsInt(check);
        } else if (key == "AdTimer_P3") {
            AdRequestTimer::adP3CheckTime = AsInt(check);
        } else if (key == "AdTimer_P4") {
            AdRequestTimer::adP4CheckTime = AsInt(check);
        } else if (key == "TouTiao_Inter") {
            Configuration::TouTiao_Inter = AsInt(check);
        } else if (key == "TouTiao_Video") {
            Configuration::TouTiao_Video = AsInt(check);
        }
    }
    return true;
}

}  // namespace OstraLib
