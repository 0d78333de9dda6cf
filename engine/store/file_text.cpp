// Whole-file reads through POSIX calls, so that no error can surface as an exception.
#include "engine/store/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// A path that could not be opened or looked at.
FileText NotOpened(int error) {
    // ENOTDIR means something on the way to the file is not a folder, so no file can exist there
    // either.
    bool absent = error == ENOENT || error == ENOTDIR;
    return FileText::Failure(absent ? ReadProblem::Absent : ReadProblem::Unreadable, std::strerror(error));
}

std::string SizeText(size_t bytes) {
    // Only exact multiples are shown in MiB, since the shift would round others down: 1048576
    // gives "1 MiB", 1572864 stays "1572864 bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return fmt::format("{} MiB", bytes >> 20);
    return fmt::format("{} bytes", bytes);
}

FileText CheckStat(const struct stat& info, size_t maxBytes) {
    if (!S_ISREG(info.st_mode))
        return FileText::Failure(ReadProblem::NotRegularFile, NotRegularFileReason(info.st_mode));
    // A file of exactly maxBytes passes.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return FileText::Failure(ReadProblem::TooLarge, fmt::format("is larger than {}", SizeText(maxBytes)));
    return {};
}

// Checks the descriptor rather than the path, so the file judged is the one read even if the path
// is replaced meanwhile. Closing fd is left to the caller.
FileText ReadOpen(int fd, size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return FileText::Failure(ReadProblem::Unreadable, std::strerror(errno));
    if (FileText problem = CheckStat(info, maxBytes); !problem.ok())
        return problem;
    FileText result;
    result.text.resize(static_cast<size_t>(info.st_size));
    size_t have = 0;
    // The file may grow while it is read; one byte beyond the cap tells.
    for (;;) {
        // The size from fstat is only a first guess, and the end is known only when read returns
        // 0. A 10-byte file under a 1 MiB cap fills its 10 bytes, grows the buffer to 4106, reads
        // 0 and is trimmed back to 10. As have is at most maxBytes here, the buffer always gains
        // room; a read into no room would return 0 and pass for the end of the file.
        if (have == result.text.size())
            result.text.resize(std::min(maxBytes + 1, have + 4096));
        ssize_t n = ::read(fd, result.text.data() + have, result.text.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileText::Failure(ReadProblem::Unreadable, std::strerror(errno));
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
        if (have > maxBytes)
            return FileText::Failure(ReadProblem::TooLarge,
                                     fmt::format("is larger than {}", SizeText(maxBytes)));
    }
    // Cuts off the unused room, also when the file shrank after fstat.
    result.text.resize(have);
    return result;
}

}  // namespace

std::string NotRegularFileReason(unsigned mode) {
    if (S_ISDIR(mode))
        return "is a directory";
    if (S_ISFIFO(mode))
        return "is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "is a socket, not a regular file";
    return "is not a regular file";
}

int PosixOpen(const char* path, int flags) {
    return ::open(path, flags);
}

// The answer holds for the moment of the call only; the file may change before the caller opens
// it.
FileText CheckRegularFile(const std::filesystem::path& file, size_t maxBytes) noexcept {
    try {
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0)
            return NotOpened(errno);
        return CheckStat(info, maxBytes);
    } catch (const std::exception& e) {
        return FileText::Failure(ReadProblem::Unreadable, e.what());
    }
}

FileText ReadFileText(const std::filesystem::path& file, size_t maxBytes) noexcept {
    return ReadFileText(file, maxBytes, PosixOpen);
}

FileText ReadFileText(const std::filesystem::path& file, size_t maxBytes, const FileOpener& open) noexcept {
    try {
        if (file.empty())
            return FileText::Failure(ReadProblem::Absent, "no file named");
        int fd = -1;
        do {
            // Without O_NONBLOCK, opening a pipe that has no writer would hang before ReadOpen
            // could refuse it. O_NOCTTY keeps a terminal at this path from becoming the process's
            // controlling terminal.
            fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return NotOpened(errno);
        FileText result = ReadOpen(fd, maxBytes);
        ::close(fd);
        return result;
    } catch (const std::exception& e) {  // out of memory while building the text
        return FileText::Failure(ReadProblem::Unreadable, e.what());
    }
}

}  // namespace engine
