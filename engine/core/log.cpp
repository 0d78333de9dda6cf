/*
 * Takes log lines from any thread, escapes them, holds back floods and hands the rest to the
 * terminal's writer and the extra sinks. A line passes LogWanted without a lock, then goes through
 * the rate limit and Dispatch under one mutex that also guards changes to the sinks, levels and
 * clock. Whatever changes a level or the extra sinks must call UpdateLowestWanted before
 * unlocking, or LogWanted filters by old levels.
 */
#include "engine/core/log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/log_line.h"
#include "engine/core/log_rate_limit.h"

namespace engine {
namespace {

void StderrSink(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    // The view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct ExtraSink {
    int id;
    LogLevel lowest;
    LogSink write;
};

struct LogState {
    LogSink terminal = StderrSink;
    LogLevel terminalLowest = LogLevel::Info;
    std::vector<ExtraSink> extra;
    // Ids start at 1, which leaves 0 free for a caller to mean no sink.
    int nextId = 1;
    std::function<double()> clock = SteadySeconds;
    LogRateLimit limit;
    // The lowest level any sink takes, read without the lock by LogWanted.
    std::atomic<int> lowestWanted{static_cast<int>(LogLevel::Info)};

    void UpdateLowestWanted() {
        LogLevel lowest = terminalLowest;
        for (const ExtraSink& sink : extra)
            lowest = std::min(lowest, sink.lowest);
        lowestWanted = static_cast<int>(lowest);
    }
    void Dispatch(LogLevel level, std::string_view line) {
        if (level >= terminalLowest)
            terminal(level, line);
        for (const ExtraSink& sink : extra)
            if (level >= sink.lowest)
                sink.write(level, line);
    }
};

// Built on first use, so code that logs during static initialization finds it ready; the language
// makes that first call thread-safe.
LogState& State() {
    static LogState state;
    return state;
}

// Workers (the web layer's receivers) log too: one line at a time reaches the sinks. A sink may log.
std::recursive_mutex& StateMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(StateMutex());
    LogSink previous = std::move(State().terminal);
    // An empty sink selects stderr, since Dispatch calls the terminal's writer without checking
    // it.
    State().terminal = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void SetLogLevel(LogLevel lowest) {
    std::lock_guard lock(StateMutex());
    State().terminalLowest = lowest;
    State().UpdateLowestWanted();
}

int AddLogSink(LogLevel lowest, LogSink sink) {
    std::lock_guard lock(StateMutex());
    int id = State().nextId++;
    State().extra.push_back({id, lowest, std::move(sink)});
    State().UpdateLowestWanted();
    return id;
}

void RemoveLogSink(int id) {
    std::lock_guard lock(StateMutex());
    std::erase_if(State().extra, [id](const ExtraSink& sink) { return sink.id == id; });
    State().UpdateLowestWanted();
}

std::function<double()> SetLogClock(std::function<double()> clock) {
    std::lock_guard lock(StateMutex());
    LogState& state = State();
    // The windows counted so far are times of the old clock: what they hold back is told now.
    for (const LogRateLimit::HeldBack& held : state.limit.Due(state.clock(), true))
        state.Dispatch(held.level, held.line);
    state.limit = LogRateLimit();
    std::function<double()> previous = std::move(state.clock);
    state.clock = clock ? std::move(clock) : std::function<double()>(SteadySeconds);
    return previous;
}

// A relaxed read may see a level change late; Dispatch compares levels again under the lock, so no
// sink gets a line below its own.
bool LogWanted(LogLevel level) {
    return static_cast<int>(level) >= State().lowestWanted.load(std::memory_order_relaxed);
}

void LogLine(LogLevel level, std::string_view line) {
    if (!LogWanted(level))
        return;
    std::string text = EscapeLogLine(line);
    std::lock_guard lock(StateMutex());
    LogState& state = State();
    double now = state.clock();
    // Due must run before Admit, which keeps refusing a kind while it has lines held back. With 10
    // lines per 5 seconds, 12 similar lines in the first second leave 2 held; one at second 6
    // first brings out the count of 2, then passes in a new window.
    for (const LogRateLimit::HeldBack& held : state.limit.Due(now))
        state.Dispatch(held.level, held.line);
    if (state.limit.Admit(level, text, now))
        state.Dispatch(level, text);
}

void FlushLog() {
    std::lock_guard lock(StateMutex());
    LogState& state = State();
    // Passing true also ends windows still open, so similar lines logged afterwards are counted
    // afresh.
    for (const LogRateLimit::HeldBack& held : state.limit.Due(state.clock(), true))
        state.Dispatch(held.level, held.line);
}

}  // namespace engine
