#include "board/save_manager.h"

#include "engine/core/log.h"

namespace {

template <class T, class Parse>
std::optional<T> Load(const engine::DataFolder& folder, std::string_view fileName, Parse parse) {
    std::optional<std::string> bytes = SaveManager::LoadForSavedData(folder, fileName);
    if (!bytes)
        return std::nullopt;
    std::string error;
    std::optional<T> data = parse(*bytes, &error);
    if (!data)
        engine::LogWarning("file coldnot be read:{} ({})", error, fileName);
    return data;
}

}  // namespace

bool SaveManager::Save(const engine::DataFolder& folder, std::string_view fileName, std::string_view bytes) {
    engine::Log("saved data path : {}", folder.PathOf(fileName).string());
    if (!folder.WriteAtomic(fileName, bytes))
        return false;
    engine::Log("create {}", fileName);
    return true;
}

std::optional<std::string> SaveManager::LoadForSavedData(const engine::DataFolder& folder,
                                                         std::string_view fileName) {
    return folder.Read(fileName);
}

bool SaveManager::SaveData(const engine::DataFolder& folder, std::string_view fileName,
                           const RectDataList& item) {
    return Save(folder, fileName, ToJson(item));
}

bool SaveManager::SaveData(const engine::DataFolder& folder, std::string_view fileName,
                           const HexDataList& item) {
    return Save(folder, fileName, ToJson(item));
}

std::optional<RectDataList> SaveManager::GetRectData(const engine::DataFolder& folder,
                                                     std::string_view fileName) {
    return Load<RectDataList>(folder, fileName, RectDataListFromJson);
}

std::optional<HexDataList> SaveManager::GetHexData(const engine::DataFolder& folder,
                                                   std::string_view fileName) {
    return Load<HexDataList>(folder, fileName, HexDataListFromJson);
}

void SaveManager::Delete(const engine::DataFolder& folder, std::string_view fileName) {
    if (folder.Exists(fileName))
        folder.Remove(fileName);
}
