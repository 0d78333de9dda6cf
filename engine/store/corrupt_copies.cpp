// Rotating the kept copies of a damaged file.
#include "engine/store/corrupt_copies.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

// Builds the names under which damaged copies of a file are kept and rotates those copies purely
// by renaming, so no content is read or copied. For a file "save", age 0 gives "save.corrupt" and
// age 2 gives "save.corrupt.2"; the rotation uses these names as both source and target.
std::filesystem::path CorruptCopyName(const std::filesystem::path& file, int age) {
    std::filesystem::path name = file;
    name += ".corrupt";
    if (age > 0)
        name += "." + std::to_string(age);
    return name;
}

bool MoveAsideAsCorrupt(const std::filesystem::path& file) noexcept {
    try {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            return true;
        // Goes from the oldest down: .corrupt.1 replaces .corrupt.2, then .corrupt becomes
        // .corrupt.1. Counting upwards would overwrite .corrupt.1 before it had moved on.
        for (int age = kCorruptCopiesKept - 1; age > 0; --age) {
            std::filesystem::path older = CorruptCopyName(file, age - 1);
            if (!std::filesystem::exists(std::filesystem::symlink_status(older, ec)))
                continue;
            std::filesystem::rename(older, CorruptCopyName(file, age), ec);
            if (ec)
                LogWarning("cannot keep {}: {}", older.string(), ec.message());
        }
        std::filesystem::path aside = CorruptCopyName(file, 0);
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            LogError("cannot move {} aside: {}", file.string(), ec.message());
            return false;
        }
        LogWarning("{} was damaged and was moved to {}", file.string(), aside.string());
        return true;
    } catch (const std::exception& e) {
        LogError("cannot move {} aside: {}", file.string(), e.what());
        return false;
    }
}

}  // namespace engine
