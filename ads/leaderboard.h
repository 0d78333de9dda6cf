// The online leaderboards, one per board, reached through the activity: scores in, the board shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace OstraLib {

class Leaderboard : public engine::Behaviour {
  public:
    static inline Leaderboard* instance = nullptr;
    // The player is signed in to the leaderboard service; the game never signs in itself.
    static inline bool autherticated = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // Log "--report score", then "submitScore"(leaderboardID, score).
    static void ReportScore(int64_t score, const std::string& leaderboardID);
    // Log "--show leaderboard", then "showLeaderBoard"().
    static void ShowLeaderboard();
    // The platform's achievements; this game has none, so it is only logged.
    static void ShowAchievement();
    // Only logged: the callback is never called.
    static void AuthenticateToGameCenter(const std::function<void(bool)>& callBack);
};

}  // namespace OstraLib
