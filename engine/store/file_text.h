// The one way the game reads a whole file: a regular file under a size cap, or the reason it is not read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace engine {

// Caps per kind of file, so a huge file or a device cannot eat the memory.
inline constexpr size_t kSavedGameLimit = size_t{1} << 20;
inline constexpr size_t kJsonSettingLimit = size_t{1} << 20;
inline constexpr size_t kScriptLimit = size_t{64} << 20;
inline constexpr size_t kSpriteLimit = size_t{1} << 20;  // a shipped SVG picture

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
    // A file not read, and why.
    static FileText Failure(ReadProblem problem, std::string reason) {
        FileText result;
        result.problem = problem;
        result.reason = std::move(reason);
        return result;
    }
};

// "is a directory", "is a pipe, not a regular file", ... for a file of that mode that is not a regular one.
std::string NotRegularFileReason(unsigned mode);

// How a read opens its file: ::open's answer, a descriptor or -1 with errno set.
using FileOpener = std::function<int(const char* path, int flags)>;
// ::open itself, which takes a third argument and so cannot stand for a FileOpener as it is.
int PosixOpen(const char* path, int flags);

// Why the path cannot be read as a regular file of at most maxBytes (ok(), with no text, when it can),
// found without opening it: for readers that open the file themselves.
FileText CheckRegularFile(const std::filesystem::path& file, size_t maxBytes) noexcept;

// Never throws and never blocks on a pipe: the file is opened without waiting, checked to be a regular
// file of at most maxBytes, then read whole.
FileText ReadFileText(const std::filesystem::path& file, size_t maxBytes) noexcept;
// The same through another open (the data folder's file layer, which tests make fail).
FileText ReadFileText(const std::filesystem::path& file, size_t maxBytes, const FileOpener& open) noexcept;

}  // namespace engine
