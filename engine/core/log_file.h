// The log file a player can send with a bug report: every line of the run, with its time, in the data
// folder, kept small by turning the full file into one older file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

class LogFile {
  public:
    static constexpr const char* kFileName = "lumatile.log";
    static constexpr uintmax_t kDefaultLimit = 256 * 1024;

    // Opens `path` to append; a file already at `limit` bytes becomes `path`.1 first. Answers null (and
    // why, in `error`) when it cannot be opened.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& path, std::string& error,
                                         uintmax_t limit = kDefaultLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends one line and flushes it, so a crash keeps what led to it. A line that would take the file
    // past its limit turns it into the older file first (the one before is gone).
    void Write(LogLevel level, std::string_view line);

    const std::filesystem::path& path() const { return path_; }
    // The older file's name: "lumatile.log.1".
    static std::filesystem::path OlderOf(const std::filesystem::path& path);

  private:
    LogFile(std::filesystem::path path, uintmax_t limit) : path_(std::move(path)), limit_(limit) {}
    bool Reopen(bool turnOver, std::string& error);

    std::filesystem::path path_;
    uintmax_t limit_;
    std::FILE* file_ = nullptr;
    uintmax_t size_ = 0;
};

// Sends every line of a run to the log file of a data folder while it lives; at its end it writes out
// what the log still holds back. A folder that cannot hold the file costs one warning and the file.
class LogFileSession {
  public:
    explicit LogFileSession(const std::filesystem::path& dataDir);
    ~LogFileSession();
    LogFileSession(const LogFileSession&) = delete;
    LogFileSession& operator=(const LogFileSession&) = delete;

  private:
    std::unique_ptr<LogFile> file_;
    int sink_ = 0;
};

}  // namespace engine
