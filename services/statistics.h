// The analytics session and the attribution service, each started by a scene component.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace OstraLib {

// Starts the analytics session once per process when it is created; stops it when destroyed.
class Statistics : public engine::Behaviour {
  public:
    // Settings key of the analytics app key (32 hexadecimal digits), a per-app registration.
    static constexpr std::string_view kAppKeySetting = "AnalyticsAppKey";
    static constexpr std::string_view kChannel = "googleplay";

    static inline Statistics* instance = nullptr;
    static inline bool started = false;

    void Awake() override;
    void OnDestroy() override;
};

// Starts the attribution service when it starts, unless the dev key is unset, "unused" or "none".
class AttributionSetup : public engine::Behaviour {
  public:
    // Settings key of the attribution dev key (22 letters and digits), a per-app registration.
    static constexpr std::string_view kDevKeySetting = "AttributionDevKey";

    std::string appId;  // the package id

    void Start() override;
};

}  // namespace OstraLib
