// The engine log: one line per diagnostic, never shown to the player.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the terminal's writer (stderr by default; tests capture lines here). Returns the previous one.
LogSink SetLogSink(LogSink sink);
// The lowest level the terminal's writer is given: Info until set (the program shows Info only when
// asked to be verbose).
void SetLogLevel(LogLevel lowest);
// Another place lines go besides the terminal (the log file, a phone's system log), given the lines of
// `lowest` and above. Answers the id that removes it.
int AddLogSink(LogLevel lowest, LogSink sink);
void RemoveLogSink(int id);
// Replaces the clock (seconds) by which floods of similar lines are held back (empty: the steady clock);
// what the old clock's windows held back is told first.
std::function<double()> SetLogClock(std::function<double()> clock);

// True when some sink takes lines of `level`; a line nobody takes is not even formatted.
bool LogWanted(LogLevel level);
// Every line goes out with its control bytes escaped, and floods of similar lines are held back (see
// log_rate_limit.h).
void LogLine(LogLevel level, std::string_view line);
// Writes out the counts of lines still held back (at the end of a run).
void FlushLog();

template <class... A>
void Log(fmt::format_string<A...> f, A&&... args) {
    if (LogWanted(LogLevel::Info))
        LogLine(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void LogWarning(fmt::format_string<A...> f, A&&... args) {
    if (LogWanted(LogLevel::Warning))
        LogLine(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
}
template <class... A>
void LogError(fmt::format_string<A...> f, A&&... args) {
    if (LogWanted(LogLevel::Error))
        LogLine(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
}

}  // namespace engine
