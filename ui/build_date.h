// The build's version and the build date encoded in it, for the about line.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/version.h"
#include "engine/scene/component.h"

// major.minor.build.revision, the game's one version; the build counts days since 1 January 2000 and the
// revision half-seconds since midnight (UTC), so a version can double as the build time.
inline constexpr std::string_view kBuildVersion = engine::kVersion;

struct BuildVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    // Missing or non-numeric parts read as 0.
    static constexpr BuildVersion Parse(std::string_view text) {
        int parts[4] = {};
        int index = 0;
        for (char c : text) {
            if (c == '.') {
                if (++index == 4)
                    break;
            } else if (c >= '0' && c <= '9') {
                parts[index] = parts[index] * 10 + (c - '0');
            }
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    bool operator==(const BuildVersion&) const = default;
};

class BuildDate : public engine::Behaviour {
  public:
    std::string format = "g";

    static BuildVersion Version() { return BuildVersion::Parse(kBuildVersion); }
    static std::chrono::sys_seconds Date() { return DateOf(Version()); }
    static std::chrono::sys_seconds DateOf(const BuildVersion& version);
    // "g" is the short date and time, "M/d/yyyy h:mm AM"; other formats are not used and fall back to it.
    std::string ToString(std::string_view fmt) const { return Format(Date(), fmt); }
    static std::string Format(std::chrono::sys_seconds date, std::string_view fmt);

    void OnShow() {}
    void NotShow() {}
};
