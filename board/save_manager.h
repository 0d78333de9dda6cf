// The saved-game files in the data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/game_data.h"
#include "engine/store/data_folder.h"

struct SaveManager {
    // Replaces the file atomically: a crash leaves the old game or the new one, never none.
    static bool Save(const engine::DataFolder& folder, std::string_view fileName, std::string_view bytes);
    static std::optional<std::string> LoadForSavedData(const engine::DataFolder& folder,
                                                       std::string_view fileName);
    static bool SaveData(const engine::DataFolder& folder, std::string_view fileName,
                         const RectDataList& item);
    static bool SaveData(const engine::DataFolder& folder, std::string_view fileName,
                         const HexDataList& item);
    // A readable, consistent saved game, or nothing; damage is logged and counts as no game.
    static std::optional<RectDataList> GetRectData(const engine::DataFolder& folder,
                                                   std::string_view fileName);
    static std::optional<HexDataList> GetHexData(const engine::DataFolder& folder, std::string_view fileName);
    static void Delete(const engine::DataFolder& folder, std::string_view fileName);
};
