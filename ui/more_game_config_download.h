// Fetching the more-games list into the data folder.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

struct MoreGameConfigDownload {
    // The whole exchange; a stalled server ends there (tests shorten it).
    static inline std::chrono::milliseconds timeout{10000};

    // GETs url; when it is done logs "--download {saveName} completed!" and, when the body is a readable
    // list, saves it under saveName and calls cb. An empty body, a failed download or a body that is not a
    // list (logged) saves nothing, so a good list on disk is never replaced by a broken one.
    static void StartDownload(engine::Engine& engine, const std::string& url, const std::string& saveName,
                              std::function<void()> cb);
};
