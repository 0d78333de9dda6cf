// The game's own leaderboard, one per board: the ten best finished games with their dates, kept in the
// settings store. It is what the desktop shows for the online leaderboards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/game_mode.h"
#include "engine/store/settings_store.h"

struct LeaderboardEntry {
    int score = 0;
    std::string date;  // the local date the game ended, "2026-12-25"

    bool operator==(const LeaderboardEntry&) const = default;
};

class LocalLeaderboard {
  public:
    static constexpr size_t kEntries = 10;
    // Settings-store keys, a JSON array of {"score", "date"} each.
    static constexpr const char* kHexagonKey = "LeaderboardHex";
    static constexpr const char* kSquareKey = "LeaderboardRect";

    // Today's local date; tests replace it.
    static inline std::function<std::string()> Today;

    // Best first; an unreadable record is logged and read as an empty board.
    static std::vector<LeaderboardEntry> Load(const engine::SettingsStore& store, GameMode mode);
    // Adds a finished game dated Today(); answers its place from 1, or 0 when it is not among the ten.
    // A game that ties an earlier one goes below it.
    static int Record(engine::SettingsStore& store, GameMode mode, int score);
};
