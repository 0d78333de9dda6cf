// The local leaderboard's record in the settings store.
#include "ui/local_leaderboard.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/json_nesting.h"

namespace {

// Keeps one JSON record per board in the settings store, under the key chosen by the mode. Record
// reads the old table through Load, inserts the new game in score order, cuts the table to its
// limit and writes it back whole. Since Load answers a damaged record with an empty table, the
// next recorded game replaces that record.
const char* Key(GameMode mode) {
    return mode == GameMode::Hexagon ? LocalLeaderboard::kHexagonKey : LocalLeaderboard::kSquareKey;
}

std::string LocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

std::vector<LeaderboardEntry> LocalLeaderboard::Load(const engine::SettingsStore& store, GameMode mode) {
    std::vector<LeaderboardEntry> entries;
    std::string text = store.GetString(Key(mode));
    if (text.empty())
        return entries;
    // Text that fails the nesting check is not parsed; the null value standing in for it is no
    // array and so counts as damaged. With false as last argument, a parse error also gives a
    // non-array instead of throwing.
    bool deep = !OstraLib::JsonNestingRefusal(text).empty();
    nlohmann::json json = deep ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    bool damaged = !json.is_array();
    if (!damaged) {
        for (const auto& item : json) {
            auto score = item.is_object() ? item.find("score") : item.end();
            auto date = item.is_object() ? item.find("date") : item.end();
            // The order matters: the iterators are followed only after the end checks, and the
            // range is tested in 64 bits before the score is narrowed to int. One bad item rejects
            // the whole record.
            if (!item.is_object() || score == item.end() || !score->is_number_integer() ||
                date == item.end() || !date->is_string() || score->get<int64_t>() < 0 ||
                score->get<int64_t>() > INT32_MAX) {
                damaged = true;
                break;
            }
            entries.push_back({score->get<int>(), date->get<std::string>()});
        }
    }
    if (damaged) {
        engine::LogError("--the {} leaderboard record is damaged; it starts empty", Key(mode));
        return {};
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    if (entries.size() > kEntries)
        entries.resize(kEntries);
    return entries;
}

int LocalLeaderboard::Record(engine::SettingsStore& store, GameMode mode, int score) {
    std::vector<LeaderboardEntry> entries = Load(store, mode);
    // Finds the first entry with a strictly lower score: 40 into 50, 40, 40, 30 gives place 2 + 1
    // = 3, answered as 4.
    auto at = std::upper_bound(entries.begin(), entries.end(), score,
                               [](int s, const LeaderboardEntry& e) { return s > e.score; });
    size_t place = static_cast<size_t>(at - entries.begin());
    // A full table of equal or better scores leaves the store untouched.
    if (place >= kEntries)
        return 0;
    entries.insert(at, {score, Today ? Today() : LocalDate()});
    if (entries.size() > kEntries)
        entries.resize(kEntries);
    nlohmann::json json = nlohmann::json::array();
    for (const LeaderboardEntry& e : entries)
        json.push_back({{"score", e.score}, {"date", e.date}});
    store.SetString(Key(mode), json.dump());
    return static_cast<int>(place) + 1;
}
