// The ad-distribution request to the configuration service, and its test fetch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "engine/scene/component.h"

namespace OstraLib {

// Asks once, when it starts; a failure leaves the ad tables as they are.
class VornAdRequest : public engine::Behaviour {
  public:
    static constexpr std::string_view kPath = "/client/versionitem/v2/{}/{}/{}-{}-{}";
    static constexpr std::string_view kTestPath = "/client/versionitemTest/{}/{}";
    // Settings key of the last applied record, wrapped.
    static constexpr std::string_view kSaveKey = "AdDistSave";

    static inline VornAdRequest* instance = nullptr;
    // Shows the test fetch's outcome ("success" or "fail") to the player; the scene set-up installs it.
    static inline std::function<void(std::string_view)> showTip;

    bool adTestGet = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fetches the test record and applies it over the current tables.
    void GetAdConfigTest();
    // Reads the answer (one JSON object and nothing else), stores it wrapped as {"Items":[answer]} and
    // applies the record; entries out of range are logged and left out. False when it does not read:
    // then nothing is stored or applied.
    bool ApplyAnswer(const std::string& answer);

    // The request in flight, for tests.
    std::shared_ptr<engine::net::HttpTask> task;

  private:
    void Request(std::string path, bool test);
};

}  // namespace OstraLib
