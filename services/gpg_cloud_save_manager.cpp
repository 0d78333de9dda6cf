// The cloud save's named values.
#include "services/gpg_cloud_save_manager.h"

#include "engine/core/log.h"

namespace OstraLib {

// The manager is built on the first call, and later calls return that same object, so its entries
// last as long as the process.
GPGCloudSaveManager& GPGCloudSaveManager::instance() {
    static GPGCloudSaveManager manager;
    return manager;
}

template <class T>
void GPGCloudSaveManager::Set(std::string_view key, T value) {
    // The map's transparent comparison lets the view be looked up directly; a std::string is built
    // only when an entry is added.
    auto it = cloudSaveDictionary.find(key);
    if (it == cloudSaveDictionary.end()) {
        cloudSaveDictionary.emplace(std::string(key), GPGCloudSave<T>(std::string(key), std::move(value)));
        return;
    }
    // Same kind: only the content changes, so the entry's loadedCallback and m_saving flag
    // survive.
    if (auto* entry = std::get_if<GPGCloudSave<T>>(&it->second)) {
        entry->saveContent = std::move(value);
        return;
    }
    engine::LogWarning("--cloud save {} changes its kind", key);
    // Another kind: the whole entry is replaced, so a callback set on the old one goes with it.
    it->second = GPGCloudSave<T>(std::string(key), std::move(value));
}

template <class T>
void GPGCloudSaveManager::AddDefault(std::string_view key) {
    // An existing entry is left alone whatever its kind. Asking for a float under a name that
    // holds an int adds nothing, and Find<float> still answers null.
    if (!cloudSaveDictionary.contains(key))
        cloudSaveDictionary.emplace(std::string(key), GPGCloudSave<T>(std::string(key), T{}));
}

void GPGCloudSaveManager::SetCloudSaveInt(std::string_view key, int value) {
    Set(key, value);
}
void GPGCloudSaveManager::SetCloudSaveFloat(std::string_view key, float value) {
    Set(key, value);
}
void GPGCloudSaveManager::SetCloudSaveString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void GPGCloudSaveManager::GetCloudSaveInt(std::string_view key, const CloudLoadedCallBack<int>&) {
    AddDefault<int>(key);
}
void GPGCloudSaveManager::GetCloudSaveFloat(std::string_view key, const CloudLoadedCallBack<float>&) {
    AddDefault<float>(key);
}
void GPGCloudSaveManager::GetCloudSaveString(std::string_view key, const CloudLoadedCallBack<std::string>&) {
    AddDefault<std::string>(key);
}

}  // namespace OstraLib
