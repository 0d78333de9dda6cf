// The sandbox's JSON file and its checks.
#include "platform/ad_sandbox_config.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ads/json_text.h"
#include "engine/store/file_text.h"

namespace {

using Json = nlohmann::json;

// Times beyond an hour are no test of anything, and far larger ones overflow the countdowns.
constexpr float kMaxSeconds = 3600;

// Reads a finite number field within [min, max]; false with the reason when it is not one.
bool ReadNumber(const Json& value, std::string_view where, float min, float max, float& out,
                std::string& error) {
    // The type test comes first because get throws on a value that is not a number. The range is
    // checked as a double, so 1e300 is refused before it is narrowed to float. `out` is written
    // only on success.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
        value.get<double>() > max) {
        error = fmt::format("{} must be a number from {} to {}", where, min, max);
        return false;
    }
    out = value.get<float>();
    return true;
}

// Writes fields over the network's defaults as it meets them and stops at the first bad one.
// Earlier fields may already be changed by then, so on false the caller must drop the whole
// config, as ParseAdSandboxConfig does.
bool ReadNetwork(const Json& value, std::string_view name, AdSandboxConfig::Network& network,
                 std::string& error) {
    if (!value.is_object()) {
        error = fmt::format("networks.{} must be an object", name);
        return false;
    }
    for (const auto& [key, field] : value.items()) {
        std::string where = fmt::format("networks.{}.{}", name, key);
        if (key == "fill") {
            if (!field.is_boolean()) {
                error = where + " must be true or false";
                return false;
            }
            network.fill = field.get<bool>();
        } else if (key == "latency") {
            // A latency of 0 makes an ad ready as soon as its load starts.
            if (!ReadNumber(field, where, 0, kMaxSeconds, network.latency, error))
                return false;
        } else if (key == "failureRate") {
            if (!ReadNumber(field, where, 0, 1, network.failureRate, error))
                return false;
        } else {
            // Unknown keys fail rather than being skipped, so a misspelt field cannot quietly
            // leave a default in force.
            error = fmt::format("unknown key '{}' (fill, latency, failureRate)", where);
            return false;
        }
    }
    return true;
}

}  // namespace

AdSandboxConfig::AdSandboxConfig() {
    // The tables share the network number as their index; any nonzero entry counts as switched on.
    for (size_t k = 0; k < networks.size(); ++k)
        networks[k].fill = OstraLib::kDefaultAdEnable[k] != 0;
}

std::optional<AdSandboxConfig> ParseAdSandboxConfig(std::string_view json, std::string& error) {
    std::optional<Json> doc = OstraLib::ParseJsonObject(json, error);
    if (!doc)
        return std::nullopt;
    // Starts from the defaults and is returned only after every key has passed, so a caller never
    // gets a half-read config.
    AdSandboxConfig config;
    for (const auto& [key, value] : doc->items()) {
        if (key == "videoSeconds") {
            if (!ReadNumber(value, key, 0.1f, kMaxSeconds, config.videoSeconds, error))
                return std::nullopt;
        } else if (key == "closeAfter") {
            float seconds = 0;
            // null is a valid value meaning that no ad closes by itself, so the number check is
            // skipped for it. 0 is different: it closes an ad at the overlay's first Update after
            // opening.
            if (!value.is_null() && !ReadNumber(value, key, 0, kMaxSeconds, seconds, error))
                return std::nullopt;
            config.closeAfter = value.is_null() ? std::nullopt : std::optional<float>(seconds);
        } else if (key == "networks") {
            if (!value.is_object()) {
                error = "networks must be an object";
                return std::nullopt;
            }
            for (const auto& [name, network] : value.items()) {
                // The name must match an AD_NAME entry exactly, case included. Its position there
                // is the network number, which also indexes config.networks.
                auto slot = std::find(OstraLib::AD_NAME.begin(), OstraLib::AD_NAME.end(), name);
                if (slot == OstraLib::AD_NAME.end()) {
                    error = fmt::format("unknown network '{}'", name);
                    return std::nullopt;
                }
                auto index = static_cast<size_t>(slot - OstraLib::AD_NAME.begin());
                // A network entry changes only the fields it names: {"latency": 5} alone keeps the
                // default fill and failure rate.
                if (!ReadNetwork(network, name, config.networks[index], error))
                    return std::nullopt;
            }
        } else {
            error = fmt::format("unknown key '{}' (videoSeconds, closeAfter, networks)", key);
            return std::nullopt;
        }
    }
    return config;
}

// Reads at most a file of kJsonSettingLimit and passes on either the read's reason or the
// parser's. An unreadable file gives nullopt rather than the defaults, so falling back is left to
// the caller.
std::optional<AdSandboxConfig> LoadAdSandboxConfig(const std::filesystem::path& file, std::string& error) {
    engine::FileText text = engine::ReadFileText(file, engine::kJsonSettingLimit);
    if (!text.ok()) {
        error = text.reason;
        return std::nullopt;
    }
    return ParseAdSandboxConfig(text.text, error);
}
