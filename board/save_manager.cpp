// Saving, loading and deleting the saved games; a file that cannot be read is told from one that is not
// there.
#include "board/save_manager.h"

#include "engine/core/log.h"
#include "engine/store/corrupt_copies.h"

namespace {

template <class T, class Parse>
SavedGame<T> Load(const engine::DataFolder& folder, std::string_view fileName, Parse parse) {
    engine::FileText bytes = SaveManager::LoadForSavedData(folder, fileName);
    SavedGame<T> result;
    switch (bytes.problem) {
        case engine::ReadProblem::Absent:
            return result;
        case engine::ReadProblem::None:
        case engine::ReadProblem::TooLarge:
            break;
        case engine::ReadProblem::NotRegularFile:
        case engine::ReadProblem::Unreadable:
            engine::LogError("file coldnot be read:{} ({}); it is kept and this game is not saved",
                             bytes.reason, fileName);
            result.state = SavedGameState::Unreadable;
            return result;
    }
    std::string error = bytes.reason;
    if (bytes.ok())
        result.data = parse(bytes.text, &error);
    if (result.data) {
        result.state = SavedGameState::Loaded;
        return result;
    }
    engine::LogWarning("file coldnot be read:{} ({})", error, fileName);
    // A damaged file that cannot be moved aside is still never written over.
    result.state = engine::MoveAsideAsCorrupt(folder.PathOf(fileName)) ? SavedGameState::Damaged
                                                                       : SavedGameState::Unreadable;
    return result;
}

}  // namespace

bool SaveManager::Save(const engine::DataFolder& folder, std::string_view fileName, std::string_view bytes) {
    engine::Log("saved data path : {}", folder.PathOf(fileName).string());
    if (!folder.WriteAtomic(fileName, bytes))
        return false;
    engine::Log("create {}", fileName);
    return true;
}

engine::FileText SaveManager::LoadForSavedData(const engine::DataFolder& folder, std::string_view fileName) {
    return folder.Read(fileName, engine::kSavedGameLimit);
}

bool SaveManager::SaveData(const engine::DataFolder& folder, std::string_view fileName,
                           const RectDataList& item) {
    return Save(folder, fileName, ToJson(item));
}

bool SaveManager::SaveData(const engine::DataFolder& folder, std::string_view fileName,
                           const HexDataList& item) {
    return Save(folder, fileName, ToJson(item));
}

SavedGame<RectDataList> SaveManager::LoadRect(const engine::DataFolder& folder, std::string_view fileName) {
    return Load<RectDataList>(folder, fileName, RectDataListFromJson);
}

SavedGame<HexDataList> SaveManager::LoadHex(const engine::DataFolder& folder, std::string_view fileName) {
    return Load<HexDataList>(folder, fileName, HexDataListFromJson);
}

std::optional<RectDataList> SaveManager::GetRectData(const engine::DataFolder& folder,
                                                     std::string_view fileName) {
    return LoadRect(folder, fileName).data;
}

std::optional<HexDataList> SaveManager::GetHexData(const engine::DataFolder& folder,
                                                   std::string_view fileName) {
    return LoadHex(folder, fileName).data;
}

// Said before it is done: a process killed in between leaves the game in place, never a game gone without
// its line (which is how a log tells a finished game from a lost one).
void SaveManager::Delete(const engine::DataFolder& folder, std::string_view fileName) {
    if (!folder.Exists(fileName))
        return;
    engine::Log("delete {}", fileName);
    folder.Remove(fileName);
}
