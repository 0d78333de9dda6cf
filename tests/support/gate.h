// A gate that threads wait at until the test lets them through, one at a time or all at once, and the
// file layer whose syncs wait there: a writer thread stands still inside a save while the test looks at
// what is on disk, with no sleep and no timing.
#pragma once

#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <mutex>

#include "engine/store/data_folder.h"

class Gate {
  public:
    // Waits here until let through.
    void Pass() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return let_ > passed_; });
        ++passed_;
    }
    // Returns once `count` threads in all have come to the gate (let through or waiting).
    void WaitForArrivals(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ >= count; });
    }
    void LetOne() {
        std::lock_guard lock(mutex_);
        ++let_;
        changed_.notify_all();
    }
    // Holds everyone who comes from now on.
    void Close() {
        std::lock_guard lock(mutex_);
        let_ = passed_;
    }
    // Lets everyone through from now on.
    void Open() {
        std::lock_guard lock(mutex_);
        let_ = INT_MAX;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    int let_ = 0;
    int passed_ = 0;
};

// The data folder's calls with every file sync waiting at `gate` first.
inline engine::FileLayer SyncsThrough(Gate& gate) {
    engine::FileLayer layer = engine::FileLayer::Posix();
    layer.fsync = [&gate](int fd) {
        gate.Pass();
        return ::fsync(fd);
    };
    return layer;
}
