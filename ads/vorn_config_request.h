// The settings request to the configuration service and the application of its settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/config_item.h"
#include "engine/net/http_client.h"
#include "engine/scene/component.h"

namespace OstraLib {

// Asks once, when it starts; a failure leaves the built-in settings in force.
class VornConfigRequest : public engine::Behaviour {
  public:
    static constexpr std::string_view kPath = "/client/configitem/{}/{}";

    // Stored from the settings; nothing reads them on this platform.
    static inline std::string Shutdown;
    static inline std::string MarketId;

    void Start() override;
    void OnDestroy() override;

    // Applies the items in order, the first matching key each; a value outside its key's range is logged
    // and leaves that setting as it is. False when a strictly read value did not parse: the items after it
    // are not applied.
    static bool ProcessItemData(const std::vector<ConfigItem>& itemData);
    // Logs the answer wrapped as {"Items": answer}, reads it (one JSON list and nothing else) and applies
    // it, then starts the ad preload.
    static void ApplyAnswer(const std::string& answer);

    // The request in flight, for tests.
    std::shared_ptr<engine::net::HttpTask> task;
};

}  // namespace OstraLib
