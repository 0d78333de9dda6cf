// The one way the game reads a whole file: a regular file under a size cap, or the reason it is not read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Caps per kind of file, so a huge file or a device cannot eat the memory.
inline constexpr size_t kSavedGameLimit = size_t{1} << 20;
inline constexpr size_t kJsonSettingLimit = size_t{1} << 20;
inline constexpr size_t kScriptLimit = size_t{64} << 20;

enum class ReadProblem {
    None,
    Absent,          // no such file (or a folder on the way is missing)
    NotRegularFile,  // a folder, a device, a pipe, a socket
    TooLarge,        // over the caller's cap
    Unreadable,      // it is there but cannot be read: permission, a link loop, a name too long, I/O errors
};

struct FileText {
    std::string text;  // the whole file when ok()
    ReadProblem problem = ReadProblem::None;
    std::string reason;  // what went wrong, for a message: "is a directory", "Permission denied", ...

    bool ok() const { return problem == ReadProblem::None; }
};

// Never throws and never blocks on a pipe: the file is opened without waiting, checked to be a regular
// file of at most maxBytes, then read whole.
FileText ReadFileText(const std::filesystem::path& file, size_t maxBytes) noexcept;

}  // namespace engine
