// Where the configuration service is and how its answers are fetched: one GET through the web layer,
// received by a DownloadHandlerJson.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"
#include "engine/routine/routine.h"

namespace engine {
class Behaviour;
class Engine;
class SettingsStore;
}  // namespace engine

namespace OstraLib {

struct ConfigService {
    // Settings key of the service's base address.
    static constexpr std::string_view kAddressKey = "ConfigServiceUrl";
    // --config-url; wins over the setting when given.
    static inline std::string commandLineAddress;
    // Limits of each request; tests shorten them.
    static inline std::chrono::milliseconds timeout{10000};
    static inline std::chrono::milliseconds connectTimeout{5000};
    static inline bool noAddressLogged = false;

    // The base address without a trailing "/"; empty when none is set, which is logged once per process.
    static std::string BaseAddress(engine::SettingsStore& store);

    // On behalf of owner (the request ends with it): logs the address after logPrefix and GETs base +
    // path; on a readable answer (valid UTF-8) runs onText with it, otherwise logs "vorn request error "
    // and the reason in one line and runs onFail (optional). Without a base address nothing is asked.
    // `task` holds the request while it runs, so its owner can cancel it.
    static void Request(engine::Behaviour& owner, std::string_view path, std::string_view logPrefix,
                        std::shared_ptr<engine::net::HttpTask>& task,
                        std::function<void(const std::string&)> onText, std::function<void()> onFail);

  private:
    static engine::Routine Fetch(engine::Engine& eng, std::string url,
                                 std::shared_ptr<engine::net::HttpTask>& task,
                                 std::function<void(const std::string&)> onText,
                                 std::function<void()> onFail);
};

}  // namespace OstraLib
