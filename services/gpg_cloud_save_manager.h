// The cloud save's named values: one entry per name, of int, float or text.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "services/gpg_cloud_save.h"

namespace OstraLib {

class GPGCloudSaveManager {
  public:
    using Entry = std::variant<GPGCloudSave<int>, GPGCloudSave<float>, GPGCloudSave<std::string>>;

    static GPGCloudSaveManager& instance();

    // Adds the entry, or overwrites its value. A name held by a value of another kind gets a new entry of
    // this kind, logged, so one name never holds two values.
    void SetCloudSaveInt(std::string_view key, int value);
    void SetCloudSaveFloat(std::string_view key, float value);
    void SetCloudSaveString(std::string_view key, std::string value);

    // Adds an unknown name with the kind's default (0, 0.0, empty text). The callback is for the value the
    // cloud will bring; nothing here keeps or calls it.
    void GetCloudSaveInt(std::string_view key, const CloudLoadedCallBack<int>& callback);
    void GetCloudSaveFloat(std::string_view key, const CloudLoadedCallBack<float>& callback);
    void GetCloudSaveString(std::string_view key, const CloudLoadedCallBack<std::string>& callback);

    // The entry of that name and kind, or null.
    template <class T>
    GPGCloudSave<T>* Find(std::string_view key) {
        auto it = cloudSaveDictionary.find(key);
        return it == cloudSaveDictionary.end() ? nullptr : std::get_if<GPGCloudSave<T>>(&it->second);
    }

    std::map<std::string, Entry, std::less<>> cloudSaveDictionary;

  private:
    template <class T>
    void Set(std::string_view key, T value);
    template <class T>
    void AddDefault(std::string_view key);
};

}  // namespace OstraLib
