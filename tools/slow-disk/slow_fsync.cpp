// A slow disk for the game, as an LD_PRELOAD stand-in: every fsync and fdatasync waits SLOW_DISK_MS
// (default 30) before the real one, as slow phone storage does, and the calls made on the main thread are
// counted and timed; the tally is printed to stderr when the process ends.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<long> mainCalls{0}, otherCalls{0}, mainMicros{0}, mainMaxMicros{0};

int DelayMs() {
    const char* text = std::getenv("SLOW_DISK_MS");
    return text ? std::atoi(text) : 30;
}

template <class F>
int Slowly(F real, int fd) {
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs()));
    int result = real(fd);
    long took = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count());
    if (syscall(SYS_gettid) == getpid()) {
        ++mainCalls;
        mainMicros += took;
        long seen = mainMaxMicros.load();
        while (took > seen && !mainMaxMicros.compare_exchange_weak(seen, took)) {
        }
    } else {
        ++otherCalls;
    }
    return result;
}

struct Report {
    ~Report() {
        std::fprintf(
            stderr,
            "slow disk: %ld syncs on the main thread (%.1f ms in all, %.1f ms at most), %ld on others\n",
            mainCalls.load(), mainMicros.load() / 1000.0, mainMaxMicros.load() / 1000.0, otherCalls.load());
    }
} report;

}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return Slowly(real, fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return Slowly(real, fd);
}
