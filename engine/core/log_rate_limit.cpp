#include "engine/core/log_rate_limit.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <fmt/format.h>

namespace engine {
namespace {

// The kinds a long run remembers before it forgets those that wrote nothing lately.
constexpr size_t kKindsKept = 512;

size_t KindOf(std::string_view line) {
    std::string shape;
    shape.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(line[i]))) {
            if (shape.empty() || shape.back() != '#')
                shape += '#';
            while (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))
                ++i;
        } else {
            shape += line[i];
        }
    }
    return std::hash<std::string>{}(shape);
}

}  // namespace

bool LogRateLimit::Admit(LogLevel level, std::string_view line, double now) {
    if (kinds_.size() > kKindsKept)
        ForgetQuietKinds(now);
    size_t key = KindOf(line);
    Kind& kind = kinds_[key];
    // Lines held back keep the kind quiet until Due has told of them, so their count comes first.
    if (kind.heldBack == 0 && (kind.passed == 0 || now >= kind.windowStart + limits_.window)) {
        kind.windowStart = now;
        kind.passed = 0;
    }
    if (kind.heldBack == 0 && kind.passed < limits_.linesPerWindow) {
        ++kind.passed;
        return true;
    }
    if (kind.heldBack == 0) {
        kind.firstHeldBack = std::string(line);
        kind.worst = level;
        holding_.push_back(key);
    }
    ++kind.heldBack;
    kind.worst = std::max(kind.worst, level);
    return false;
}

std::vector<LogRateLimit::HeldBack> LogRateLimit::Due(double now, bool all) {
    std::vector<HeldBack> due;
    std::erase_if(holding_, [&](size_t key) {
        Kind& kind = kinds_[key];
        if (!all && now < kind.windowStart + limits_.window)
            return false;
        due.push_back({kind.worst,
                       fmt::format("(held back {} more lines like: {})", kind.heldBack, kind.firstHeldBack)});
        kind = Kind{};
        return true;
    });
    return due;
}

void LogRateLimit::ForgetQuietKinds(double now) {
    std::erase_if(kinds_, [&](const auto& entry) {
        return entry.second.heldBack == 0 && now >= entry.second.windowStart + limits_.window;
    });
    // So many kinds in one window: forgetting their counts lets a few more lines out, and keeps memory
    // and this scan small.
    if (kinds_.size() > kKindsKept)
        std::erase_if(kinds_, [](const auto& entry) { return entry.second.heldBack == 0; });
}

}  // namespace engine
