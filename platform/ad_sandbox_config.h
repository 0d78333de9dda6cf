// How the desktop's simulated ad networks behave: per network a fill flag, a load latency and a failure
// rate, plus the sandbox video's length and an optional simulated player who closes ads by himself.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_type.h"

struct AdSandboxConfig {
    static constexpr std::string_view kFileName = "ads_sandbox.json";

    struct Network {
        bool fill = false;      // has ads at all
        float latency = 2;      // seconds of unscaled engine time from the start of a load to ready
        float failureRate = 0;  // chance (0..1) that a show fails instead of opening
    };
    // By default the networks switched on before any remote record fill.
    AdSandboxConfig();

    std::array<Network, OstraLib::AD_NUM> networks;
    float videoSeconds = 5;           // a video's length: its reward comes at the end
    std::optional<float> closeAfter;  // closes every ad this long after it opened; none: the close button
};

// Reads the JSON form (README: Ad sandbox). Networks and fields it leaves out keep their defaults;
// unknown keys and values out of range fail it, with the reason in `error`.
std::optional<AdSandboxConfig> ParseAdSandboxConfig(std::string_view json, std::string& error);
std::optional<AdSandboxConfig> LoadAdSandboxConfig(const std::filesystem::path& file, std::string& error);
