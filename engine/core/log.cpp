#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

void StderrSink(LogLevel level, std::string_view line) {
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

LogSink& CurrentSink() {
    static LogSink sink = StderrSink;
    return sink;
}

// Workers (the web layer's receivers) log too: one line at a time reaches the sink.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void LogLine(LogLevel level, std::string_view line) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(level, line);
}

}  // namespace engine
