// Files in the game's persistent data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // root + "/" + name; names are plain file names, never paths. A name holding '/' or "..", or an empty
    // root, answers an empty path, on which every operation below fails without touching any file.
    std::filesystem::path PathOf(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // The file's bytes, or nothing when it is absent or unreadable (logged).
    std::optional<std::string> Read(std::string_view name) const;
    // Writes through a temporary file in the same folder, fsynced and renamed over the old one, so a
    // crash leaves either the old or the new content. False (logged) on any failure.
    bool WriteAtomic(std::string_view name, std::string_view bytes) const;
    // True when the file is gone afterwards, including when there was none.
    bool Remove(std::string_view name) const;
    // Deletes temporary files ("*.tmp-*") left by an interrupted WriteAtomic; run it at start-up, before
    // anything writes.
    void RemoveStaleTemporaries() const;

  private:
    std::filesystem::path root_;
    mutable bool noFolderLogged_ = false;  // a missing data folder is reported by the first write only
};

}  // namespace engine
