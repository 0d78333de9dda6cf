// Files of the support library in the app's private data folder, by plain name only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/data_folder.h"

namespace OstraLib {

// Every name must pass IsPlainFileName; any other is refused with a log line and touches no file.
struct DataSave {
    // Writes the bytes as they are, replacing the file atomically. False when refused or failed.
    static bool SaveDataToLocal(const engine::DataFolder& folder, std::string_view filename,
                                std::string_view bytes);
    // The same for text the caller holds as UTF-8.
    static bool SaveJsonToLocal(const engine::DataFolder& folder, std::string_view filename,
                                std::string_view bytes);
    static bool IsFileExists(const engine::DataFolder& folder, std::string_view filename);
    // The file's text, or nothing when it does not exist or cannot be read (logged "file coldnot be read:").
    static std::optional<std::string> LoadJson(const engine::DataFolder& folder, std::string_view name);
};

}  // namespace OstraLib
