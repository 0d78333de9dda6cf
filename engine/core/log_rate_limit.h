// Holds back floods of similar log lines: a body received in one-byte chunks once wrote a line per byte.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Lines are similar when they differ only in their numbers ("received 1 bytes", "received 4096 bytes").
// Of each kind, `linesPerWindow` lines go out in a window of `window` seconds that starts with the first;
// the rest of that window are counted, and once it has ended one line tells how many were held back.
class LogRateLimit {
  public:
    struct Limits {
        double window = 5.0;
        int linesPerWindow = 10;
    };
    struct HeldBack {
        LogLevel level;  // the highest level held back
        std::string line;
    };

    LogRateLimit() = default;
    explicit LogRateLimit(Limits limits) : limits_(limits) {}

    // Whether `line` goes out at `now` (seconds of a clock that never goes back).
    bool Admit(LogLevel level, std::string_view line, double now);
    // The lines telling of kinds held back whose window has ended by `now`; with `all`, of every kind.
    std::vector<HeldBack> Due(double now, bool all = false);

  private:
    struct Kind {
        double windowStart = 0;
        int passed = 0;
        long heldBack = 0;
        LogLevel worst = LogLevel::Info;
        std::string firstHeldBack;
    };
    void ForgetQuietKinds(double now);

    Limits limits_;
    std::unordered_map<size_t, Kind> kinds_;
    std::vector<size_t> holding_;  // the kinds with lines held back, in the order they began
};

}  // namespace engine
