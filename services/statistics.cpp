/*
 * Starts and stops outside reporting through optional hooks held by TrackEvent::services().
 * Statistics opens the analytics session in Awake and closes it in OnDestroy, while
 * AttributionSetup starts attribution in Start. Keys come from the engine's store, and an unset
 * hook is skipped, so the hooks must be in place before these components run.
 */
#include "services/statistics.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "services/track_event.h"

namespace OstraLib {

void Statistics::Awake() {
    instance = this;
    // The flag is static, so a further Statistics component becomes the instance without starting
    // a second session.
    if (started)
        return;
    std::string key = engine()->store().GetString(kAppKeySetting, "");
    engine::Log("--statistics start, channel {}{}", kChannel, key.empty() ? ", no app key set" : "");
    if (const auto& start = TrackEvent::services().startAnalytics)
        start(key, kChannel);
    started = true;
}

void Statistics::OnDestroy() {
    if (instance == this)
        instance = nullptr;
    if (const auto& stop = TrackEvent::services().stopAnalytics)
        stop();
    engine::Log("--statistics stop");
}

void AttributionSetup::Start() {
    std::string key = engine()->store().GetString(kDevKeySetting, "");
    if (key.empty() || key == "unused" || key == "none")
        return;
    engine::Log("--attribution set up for {}", appId);
    if (const auto& start = TrackEvent::services().startAttribution)
        start(key, appId, node().name());
}

}  // namespace OstraLib
