// Files in the game's persistent data folder.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/file_text.h"

namespace engine {

// The system calls a read and a write go through, one per step; the defaults are the POSIX ones, and tests
// put failing ones in their place to see what a full disk, a failing device or a file the game may not
// read does to a game.
struct FileLayer {
    std::function<ssize_t(int fd, const void* bytes, size_t size)> write;
    std::function<int(const char* path, int flags, mode_t mode)> openToWrite;
    std::function<int(int fd)> fsync;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(int folderFd)> syncFolder;
    FileOpener openToRead;
    static FileLayer Posix();
};

class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // root + "/" + name; names are plain file names, never paths. A name holding '/' or "..", or an empty
    // root, answers an empty path, on which every operation below fails without touching any file.
    std::filesystem::path PathOf(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // The file's bytes, or why not: absent, not a regular file, over maxBytes, unreadable. Never throws.
    FileText Read(std::string_view name, size_t maxBytes = kSavedGameLimit) const;
    // Writes through a temporary file in the same folder, fsynced and renamed over the old one, so a
    // crash leaves either the old or the new content. False (logged) on any failure.
    bool WriteAtomic(std::string_view name, std::string_view bytes) const;
    // Appends `line` and a line end to the file as one whole line, or nothing: the file is opened without
    // waiting and must be a regular file (a pipe or a folder in its place is refused), a line the disk cuts
    // short is taken back, and a file left ending inside a line (by a crash) gets its line end first. Empty
    // on success, else the reason; nothing is logged.
    std::string AppendLine(std::string_view name, std::string_view line) const;
    // True when the file is gone afterwards, including when there was none.
    bool Remove(std::string_view name) const;
    // Deletes temporary files ("*.tmp-*") left by an interrupted WriteAtomic; run it at start-up, before
    // anything writes.
    void RemoveStaleTemporaries() const;

    void SetFileLayer(FileLayer layer) { layer_ = std::move(layer); }

  private:
    std::filesystem::path root_;
    FileLayer layer_ = FileLayer::Posix();
    mutable bool noFolderLogged_ = false;  // a missing data folder is reported by the first write only
};

}  // namespace engine
