/*
 * Guards a data folder with a non-blocking flock on a file inside it. Take opens the file, checks
 * that it is a regular one, locks it and only then writes its process id there, so a losing caller
 * can read the holder's number. The descriptor carries the lock: moves hand it on, and the
 * destructor closes it.
 */
#include "engine/store/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "engine/store/file_text.h"

namespace engine {

InstanceLock InstanceLock::Take(const std::filesystem::path& folder) {
    InstanceLock lock;
    std::error_code ec;
    // An error here is not checked, since the open below then fails and gives the reason.
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = folder / kFileName;
    int fd = -1;
    do {
        // No O_TRUNC, which would wipe the holder's number before the lock is tried; O_CLOEXEC
        // keeps an exec'd program from inheriting the lock.
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved first, as lstat may overwrite errno.
        int error = errno;
        struct stat info {};
        bool inTheWay = ::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
        lock.reason =
            fmt::format("{} {}", file.string(),
                        inTheWay ? NotRegularFileReason(info.st_mode) : std::string(std::strerror(error)));
        return lock;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.reason = fmt::format("{} {}", file.string(), NotRegularFileReason(info.st_mode));
        ::close(fd);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            char pid[32] = {};
            ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            // An empty or failed read gives the message without a number; "4321\n" gives "lumatile
            // 4321 uses it".
            std::string holder(pid, n > 0 ? static_cast<size_t>(n) : 0);
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
                holder.pop_back();
            lock.outcome = Outcome::Taken;
            lock.reason = holder.empty() ? "another lumatile uses it" : "lumatile " + holder + " uses it";
        } else {
            lock.reason = fmt::format("{}: {}", file.string(), std::strerror(error));
        }
        ::close(fd);
        return lock;
    }
    // The lock holds whether or not the number is noted; only the next one's message would lack it.
    std::string pid = fmt::format("{}\n", ::getpid());
    // Emptied first: "123\n" written over "45678\n" would leave "123\n8\n".
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        lock.reason =
            fmt::format("{}: its process id could not be noted: {}", file.string(), std::strerror(errno));
    lock.outcome = Outcome::Held;
    lock.fd_ = fd;
    return lock;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : outcome(other.outcome), reason(std::move(other.reason)), fd_(other.fd_) {
    // Otherwise the moved-from object's destructor would close the descriptor and drop the lock.
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace engine
