// Collects the engine log's warnings and errors while it lives.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

// Installs itself as the engine's log sink and puts the earlier sink back when destroyed, so
// nested captures must end in reverse order.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info)
                lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::SetLogSink(std::move(previous_)); }
    // The installed sink keeps this object's address, so a copy must not be made.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines hold `part`.
    long Count(std::string_view part) const {
        // A line holding `part` twice counts once.
        return std::count_if(lines.begin(), lines.end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    }

    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};
