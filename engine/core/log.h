// The engine log: one line per diagnostic, never shown to the player.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces where lines go (stderr by default); tests capture them. Returns the previous sink.
LogSink SetLogSink(LogSink sink);
void LogLine(LogLevel level, std::string_view line);

template <class... A>
void Log(fmt::format_string<A...> f, A&&... args) {
    LogLine(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... args) {
    LogLine(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... args) {
    LogLine(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}

}  // namespace engine
