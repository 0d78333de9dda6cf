/*
 * Appends time-stamped log lines to a file and, when it is full, renames it to the one older file
 * and starts again. LogFileSession opens the file and registers Write as a log sink, so those
 * calls come one at a time under the log's lock; LogFile has no lock of its own.
 */
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace engine {

std::filesystem::path LogFile::OlderOf(const std::filesystem::path& path) {
    std::filesystem::path older = path;
    older += ".1";
    return older;
}

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& path, std::string& error,
                                       uintmax_t limit) {
    std::unique_ptr<LogFile> log(new LogFile(path, limit));
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and is simply created, with nothing to turn over.
    if (!log->Reopen(!ec && size >= limit, error))
        return nullptr;
    return log;
}

LogFile::~LogFile() {
    if (file_)
        std::fclose(file_);
}

bool LogFile::Reopen(bool turnOver, std::string& error) {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::error_code ec;
    // A failed rename is ignored: the same file is then opened again and appended to.
    if (turnOver)
        std::filesystem::rename(path_, OlderOf(path_), ec);
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    // Appending continues what is there, so the count starts from the size on disk.
    size_ = std::filesystem::file_size(path_, ec);
    if (ec)
        size_ = 0;
    return true;
}

void LogFile::Write(LogLevel level, std::string_view line) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    const char* tag = level == LogLevel::Error ? " [error]" : level == LogLevel::Warning ? " [warn]" : "";
    std::string text = fmt::format("{}{} {}\n", stamp, tag, line);
    // An empty file takes even a line longer than the limit. With a limit of 262144, a 60-byte
    // line at size 262100 would reach 262160, so it goes to a new file.
    if (size_ > 0 && size_ + text.size() > limit_) {
        std::string error;
        if (!Reopen(true, error))
            return;
    }
    // After a failed reopening, lines are dropped until a later turn-over succeeds.
    if (!file_)
        return;
    size_ += std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

LogFileSession::LogFileSession(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::filesystem::path path = dataDir / LogFile::kFileName;
    std::string error;
    file_ = LogFile::Open(path, error);
    if (!file_) {
        LogWarning("{}: {}; this run keeps no log file", path.string(), error);
        return;
    }
    // The sink holds a plain pointer, so it must be removed before file_ is destroyed.
    sink_ = AddLogSink(LogLevel::Info, [file = file_.get()](LogLevel level, std::string_view line) {
        file->Write(level, line);
    });
}

LogFileSession::~LogFileSession() {
    // Flushed while the sink is still registered, so the last counts reach the file.
    FlushLog();
    if (sink_)
        RemoveLogSink(sink_);
}

}  // namespace engine
