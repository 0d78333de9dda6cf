#include "engine/core/log.h"

#include <cstdio>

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

}  // namespace

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : LogSink(StderrSink);
    return previous;
}

void LogLine(LogLevel level, std::string_view line) {
    CurrentSink()(level, line);
}

}  // namespace engine
