// The saved-game files in the data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/game_data.h"
#include "engine/store/data_folder.h"

// What reading a saved game found.
enum class SavedGameState {
    Absent,      // no game in progress
    Loaded,      // a complete, consistent game
    Damaged,     // not a game: moved aside as "<name>.corrupt", so a new game may take its place
    Unreadable,  // there, but it could not be read: it must not be written over or deleted
};

template <class T>
struct SavedGame {
    SavedGameState state = SavedGameState::Absent;
    std::optional<T> data;  // when Loaded
};

struct SaveManager {
    // Replaces the file atomically: a crash leaves the old game or the new one, never none.
    static bool Save(const engine::DataFolder& folder, std::string_view fileName, std::string_view bytes);
    static engine::FileText LoadForSavedData(const engine::DataFolder& folder, std::string_view fileName);
    static bool SaveData(const engine::DataFolder& folder, std::string_view fileName,
                         const RectDataList& item);
    static bool SaveData(const engine::DataFolder& folder, std::string_view fileName,
                         const HexDataList& item);
    // Reads and checks the game; damage and read failures are logged once, here.
    static SavedGame<RectDataList> LoadRect(const engine::DataFolder& folder, std::string_view fileName);
    static SavedGame<HexDataList> LoadHex(const engine::DataFolder& folder, std::string_view fileName);
    // The loaded game, or nothing for every other state.
    static std::optional<RectDataList> GetRectData(const engine::DataFolder& folder,
                                                   std::string_view fileName);
    static std::optional<HexDataList> GetHexData(const engine::DataFolder& folder, std::string_view fileName);
    // Logs "delete <name>" before the file goes.
    static void Delete(const engine::DataFolder& folder, std::string_view fileName);
};
