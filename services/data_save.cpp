// Files of the support library in the app's private data folder.
#include "services/data_save.h"

#include "engine/core/log.h"
#include "services/plain_file_name.h"

namespace OstraLib {
namespace {

// The gate for names in this struct: SaveDataToLocal and IsFileExists ask it directly,
// SaveJsonToLocal and LoadJson through them.
bool Accepted(std::string_view name) {
    if (IsPlainFileName(name))
        return true;
    engine::LogError("--\"{}\" is not a plain file name; refused", name);
    return false;
}

}  // namespace

bool DataSave::SaveDataToLocal(const engine::DataFolder& folder, std::string_view filename,
                               std::string_view bytes) {
    // The order matters: the short circuit keeps a refused name from reaching the folder.
    return Accepted(filename) && folder.WriteAtomic(filename, bytes);
}

bool DataSave::SaveJsonToLocal(const engine::DataFolder& folder, std::string_view filename,
                               std::string_view bytes) {
    return SaveDataToLocal(folder, filename, bytes);
}

bool DataSave::IsFileExists(const engine::DataFolder& folder, std::string_view filename) {
    return Accepted(filename) && folder.Exists(filename);
}

std::optional<std::string> DataSave::LoadJson(const engine::DataFolder& folder, std::string_view name) {
    // A refused name and a missing file both give nothing here; only the refusal is logged, by
    // Accepted.
    if (!IsFileExists(folder, name))
        return std::nullopt;
    // The read is bounded by kJsonSettingLimit, and a failed read is logged with its reason and
    // answered like a missing file.
    engine::FileText text = folder.Read(name, engine::kJsonSettingLimit);
    if (!text.ok()) {
        engine::LogError("file coldnot be read: {} ({})", name, text.reason);
        return std::nullopt;
    }
    return std::move(text.text);
}

}  // namespace OstraLib
