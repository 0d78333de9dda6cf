// Files in the data folder: plain names only, reads that never throw, writes that are atomic and durable.
#include "engine/store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_written.h"

namespace engine {
namespace {

// Marks the temporary files of WriteAtomic; "<name>.tmp-XXXXXX" as mkstemp fills it in.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Refuses ".." anywhere, so "a..b" fails too. A NUL is refused because the system calls take C
// strings and would stop at it, reaching a different file than the one named.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes all of bytes, going on after short writes and interruptions.
bool WriteAll(const FileLayer& layer, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = layer.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part of the bytes: if 4 of 10 go out, the view now covers the last
        // 6 and the loop goes round again.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes a rename or removal in the folder itself survive a crash.
bool SyncFolder(const FileLayer& layer, const std::filesystem::path& folder) {
    // A folder can be opened for reading only, which is enough to sync it; O_DIRECTORY makes the
    // open fail on anything else.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = layer.syncFolder(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

FileLayer FileLayer::Posix() {
    return {::write, [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
            ::fsync, ::rename,
            ::fsync, PosixOpen};
}

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataFolder::PathOf(std::string_view name) const {
    if (!IsPlainName(name)) {
        LogError("data folder: \"{}\" is not a plain file name", name);
        return {};
    }
    // Without this an empty root joined with "save" would give the relative path "save", which
    // lands in the working directory.
    if (root_.empty())
        return {};
    return root_ / std::filesystem::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
    std::filesystem::path path = PathOf(name);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

FileText DataFolder::Read(std::string_view name, size_t maxBytes) const {
    std::filesystem::path path = PathOf(name);
    if (path.empty()) {
        FileText none;
        none.problem = ReadProblem::Absent;
        none.reason = "there is no data folder";
        return none;
    }
    return ReadFileText(path, maxBytes, layer_.openToRead);
}

bool DataFolder::WriteAtomic(std::string_view name, std::string_view bytes) const {
    if (root_.empty()) {
        if (!noFolderLogged_)
            LogWarning("data folder: there is no data folder; \"{}\" is not written", name);
        noFolderLogged_ = true;
        return false;
    }
    std::filesystem::path path = PathOf(name);
    if (path.empty())
        return false;

    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        LogError("data folder: cannot create {}: {}", root_.string(), ec.message());
        return false;
    }

    std::string pattern = path.string();
    pattern += kTemporaryMark;
    pattern += "XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        LogError("data folder: cannot create a temporary file for {}: {}", path.string(), ErrnoText());
        return false;
    }

    // The first step that fails, with its errno, decides the message.
    const char* step = nullptr;
    int error = 0;
    auto fail = [&](const char* what) {
        if (!step) {
            step = what;
            error = errno;
        }
    };
    if (!WriteAll(layer_, fd, bytes))
        fail("write");
    else if (layer_.fsync(fd) != 0)
        fail("sync");
    if (::close(fd) != 0)
        fail("close");
    if (!step && layer_.rename(temporary.data(), path.c_str()) != 0)
        fail("rename");
    if (step) {
        LogError("data folder: cannot {} {}: {}", step, path.string(), std::strerror(error));
        ::unlink(temporary.data());
        return false;
    }
    // The new content is in place whatever happens next; only its survival of a power cut is in doubt.
    if (!SyncFolder(layer_, root_))
        LogWarning("data folder: cannot sync {}: {}", root_.string(), ErrnoText());
    DataWritten();
    return true;
}

std::string DataFolder::AppendLine(std::string_view name, std::string_view line) const {
    std::filesystem::path path = PathOf(name);
    if (path.empty())
        return root_.empty() ? "there is no data folder" : "not a plain file name";
    // Read and write, so the last byte can be read back; a pipe so opened never waits, and is refused below.
    int fd = -1;
    do {
        fd = layer_.openToWrite(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                                0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        int error = errno;
        struct stat info {};
        // A folder refuses the open itself (EISDIR): say what is in the way.
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return NotRegularFileReason(info.st_mode);
        return std::strerror(error);
    }
    std::string why;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = ErrnoText();
    } else if (!S_ISREG(info.st_mode)) {
        why = NotRegularFileReason(info.st_mode);
    } else {
        std::string whole;
        char last = '\n';
        if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1)
            last = '\n';
        if (last != '\n')
            whole += '\n';
        whole.append(line);
        whole += '\n';
        if (!WriteAll(layer_, fd, whole)) {
            why = ErrnoText();
            // What reached the file of this line is taken back, so the next line starts on a line of its own.
            if (::ftruncate(fd, info.st_size) != 0)
                why += "; the cut line stays until the next write ends it";
        }
    }
    ::close(fd);
    return why;
}

bool DataFolder::Remove(std::string_view name) const {
    std::filesystem::path path = PathOf(name);
    if (path.empty())
        return false;
    std::error_code ec;
    if (!std::filesystem::remove(path, ec)) {
        if (ec)
            LogError("data folder: cannot remove {}: {}", path.string(), ec.message());
        return !ec;
    }
    if (!SyncFolder(layer_, root_))
        LogWarning("data folder: cannot sync {}: {}", root_.string(), ErrnoText());
    DataWritten();
    return true;
}

void DataFolder::RemoveStaleTemporaries() const {
    if (root_.empty())
        return;
    std::error_code ec;
    std::filesystem::directory_iterator it(root_, ec);
    if (ec)
        return;  // no folder yet, so nothing left behind
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        // "save.tmp-a1B2c3" has the mark at 4 and is deleted, while ".tmp-x" has it at 0 and is
        // kept, because WriteAtomic puts a non-empty name before the mark. The mark counts
        // anywhere in the name, so no lasting file may contain it.
        size_t mark = fileName.find(kTemporaryMark);
        std::error_code fileError;
        if (mark == std::string::npos || mark == 0 || !it->is_regular_file(fileError))
            continue;
        if (std::filesystem::remove(it->path(), fileError))
            Log("data folder: removed {} left by an interrupted write", fileName);
        else if (fileError)
            LogError("data folder: cannot remove {}: {}", it->path().string(), fileError.message());
    }
    if (ec)
        LogError("data folder: cannot list {}: {}", root_.string(), ec.message());
}

}  // namespace engine
