/*
 * Fetches the settings once at start and copies each known one into the static or shared object
 * that holds it. ApplyAnswer turns the text into items, and ProcessItemData applies them one by
 * one. Values arrive as text and are treated in two ways: InterPeriod, AdTest and AdTimeStore stop
 * the run when they do not parse, while the priorities, timers and TouTiao values then just keep
 * what they had. The ad preload starts only after a run that was not stopped.
 */
#include "ads/vorn_config_request.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "ads/ad_bridge.h"
#include "ads/ad_request_timer.h"
#include "ads/application_monitor.h"
#include "ads/config_service.h"
#include "ads/configuration.h"
#include "ads/inter_timing.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/common.h"

namespace OstraLib {
namespace {

std::string_view Trim(std::string_view s) {
    // Removes spaces and tabs only; a line break stays and makes the number fail to parse.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text as a number, or nothing; an optional leading "+" is taken as the phone's parser takes it.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked as well:
    // "12s" would otherwise read as 12, and "30.5" as the int 30.
    if (err != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void SetInRange(std::string_view text, int low, int high, int& target) {
    // An out-of-range number is dropped, not clamped: with limits 30 to 120, "20" leaves the
    // target as it was, while "30" and "120" are both taken.
    if (std::optional<int> v = ParseNumber<int>(text); v && *v >= low && *v <= high)
        target = *v;
}

void LoadPriority(std::string_view key, std::string_view text, void (AdBridge::*set)(int)) {
    std::optional<int> v = ParseNumber<int>(text);
    if (!v)
        return;
    engine::Log("--{} {}", key, *v);
    // The scale is reversed on the way in: 1 is stored as 3 and 4 as 0. Other numbers are logged
    // but not set.
    if (*v >= 1 && *v <= 4)
        (AdBridge::instance().*set)(4 - *v);
}

}  // namespace

void VornConfigRequest::Start() {
    // ApplyAnswer is static, so the success handler holds no pointer to this object.
    ConfigService::Request(*this, fmt::format(kPath, Configuration::APP_NAME, Configuration::CHANNEL), "",
                           task, ApplyAnswer, {});
}

void VornConfigRequest::OnDestroy() {
    if (task)
        task->Cancel();
}

void VornConfigRequest::ApplyAnswer(const std::string& answer) {
    // No brackets are added, because this answer is already a list.
    std::string wrapped = "{\"Items\":" + answer + "}";
    engine::Log("{}", wrapped);
    std::string error;
    std::optional<std::vector<ConfigItem>> items = ConfigItemsFromJson(wrapped, error);
    if (!items) {
        engine::Log("vorn request error the settings do not read: {}", error);
        return;
    }
    if (ProcessItemData(*items))
        ApplicationMonitor::LoadAds();
}

// Nothing is rolled back on false. With AdTest "1", InterPeriod "x", AdTimer_P1 "60", the test
// switch is on, the timer keeps its old value and ApplyAnswer skips the preload.
bool VornConfigRequest::ProcessItemData(const std::vector<ConfigItem>& itemData) {
    for (const ConfigItem& item : itemData) {
        const std::string& key = item.conKey;
        const std::string& value = item.conValue;
        if (key == "shutdown") {
            Shutdown = value;
        } else if (key == "marketid") {
            MarketId = value;
        } else if (key == "InterPeriod") {
            std::optional<float> period = ParseNumber<float>(value);
            if (!period)
                return false;
            Configuration::InterShowPeriod = *period;
            engine::Log("--InterPeriod {}", *period);
        } else if (key == "AdTest") {
            std::optional<int> on = ParseNumber<int>(value);
            if (!on)
                return false;
            Common::adTestOpen = *on > 0;
            engine::Log("--AdTest {}", Common::adTestOpen);
        } else if (key == "AdTimeStore") {
            std::optional<int> on = ParseNumber<int>(value);
            if (!on)
                return false;
            // Zero or less does nothing; it does not undo an earlier AddTimeStore.
            if (*on > 0) {
                engine::Log("--AdTimeStore true");
                if (InterTiming::Instance)
                    InterTiming::Instance->AddTimeStore();
            }
        } else if (key == "Inter_Load_Priority") {
            LoadPriority(key, value, &AdBridge::SetInterLoadPriority);
        } else if (key == "Video_Load_Priority") {
            LoadPriority(key, value, &AdBridge::SetVideoLoadPriority);
        } else if (key == "AdTimer_P1") {
            SetInRange(value, 30, 120, AdRequestTimer::adP1CheckTime);
        } else if (key == "AdTimer_P2") {
            SetInRange(value, 30, 120, AdRequestTimer::adP2CheckTime);
        } else if (key == "AdTimer_P3") {
            SetInRange(value, 30, 120, AdRequestTimer::adP3CheckTime);
        } else if (key == "AdTimer_P4") {
            SetInRange(value, 30, 120, AdRequestTimer::adP4CheckTime);
        } else if (key == "TouTiao_Inter") {
            SetInRange(value, 0, 4, Configuration::TouTiao_Inter);
        } else if (key == "TouTiao_Video") {
            SetInRange(value, 0, 4, Configuration::TouTiao_Video);
        }
    }
    // Unknown keys are passed over and still count as success.
    return true;
}

}  // namespace OstraLib
