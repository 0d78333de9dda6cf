// ScoreManager's reports to the leaderboards.
#include "ads/configuration.h"
#include "ads/leaderboard.h"
#include "engine/core/log.h"
#include "ui/local_leaderboard.h"
#include "ui/score_manager.h"

namespace {

// The first ID belongs to the rectangle board, the second to the hexagon one.
const std::string& BoardId(GameMode mode) {
    return OstraLib::Configuration::LEADERBOARD_ID[mode == GameMode::Hexagon ? 1 : 0];
}

}  // namespace

int ScoreManager::ReportFinishedGame(engine::SettingsStore& store, GameMode mode, int finalScore,
                                     int bestScore) {
    // The value sent is bestScore, so it has to include this game already: final 500 with best 500
    // sends 500, final 400 with best 500 sends nothing.
    if (finalScore >= bestScore)
        OstraLib::Leaderboard::ReportScore(bestScore, BoardId(mode));
    // Runs for every finished game, whether or not the best was reached.
    int place = LocalLeaderboard::Record(store, mode, finalScore);
    engine::Log("--local leaderboard: {} takes place {}", finalScore, place);
    return place;
}

void ScoreManager::UploadBestScoreToLB(const engine::SettingsStore& store) {
    OstraLib::Leaderboard::ReportScore(store.GetInt(BEST_RECT_POINTS[0]), BoardId(GameMode::Rectangle));
    OstraLib::Leaderboard::ReportScore(store.GetInt(BEST_HEX_POINTS[0]), BoardId(GameMode::Hexagon));
}
