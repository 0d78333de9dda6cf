// Reading the more-games list from the data folder and making its rows: each icon taken from the folder or
// downloaded from the icon server and kept there, each row added once its icon is ready.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

class ConfigDownload {
  public:
    static constexpr const char* configFileName = "moregame.json";
    // The icons live in this folder of the data folder, apart from the game's own files, so no name from
    // the list can ever land on a saved game or a setting.
    static constexpr const char* kIconFolder = "icons";
    // An icon is kept only when it decodes to at most this on a side from at most kMaxIconBytes.
    static constexpr int kMaxIconSide = 512;
    static constexpr size_t kMaxIconBytes = size_t{1} << 20;

    // The list was read in this run: a second check does nothing.
    static inline bool isDone = false;
    // An icon download's whole exchange; a stalled server ends there (tests shorten it).
    static inline std::chrono::milliseconds iconTimeout{10000};

    // The icon server's folder, ending in "/utilpro/more/" (a setting: LinkSettings::moreGamesIcons).
    static const std::string& icoUrl();

    // Does nothing when the list was read already or the data folder has none; a list that is there but
    // cannot be read (a folder, a pipe, no permission) is logged. Otherwise reads it; an entry whose icon
    // name is not a plain file name is skipped with a log line; the others get their icon from the icon
    // folder ("{0} exist local") or from the icon server ("{0} not exist local", the name escaped in the
    // address), and each becomes a row of MoreGameDataSource when its icon is ready.
    static void MoreGameConfigCheck(engine::Engine& engine);
};
