// Reporting scores to the leaderboards and showing them, through the activity.
#include "ads/leaderboard.h"

#include "ads/native_activity.h"
#include "engine/core/log.h"
#include "engine/scene/single_instance.h"

namespace OstraLib {

// Score reports and the board's display become calls by name on whatever activity
// NativeActivity::Instance() returns; with none registered they end after the log line. Those
// methods are static and need no live component, while Awake and OnDestroy claim and release the
// shared instance pointer.
void Leaderboard::Awake() {
    engine::ClaimInstance(instance, *this);
}

void Leaderboard::OnDestroy() {
    engine::ReleaseInstance(instance, *this);
}

void Leaderboard::Start() {
    if (!autherticated)
        AuthenticateToGameCenter({});
}

void Leaderboard::ReportScore(int64_t score, const std::string& leaderboardID) {
    engine::Log("--report score");
    // The board id goes first and the score second, the reverse of this method's own parameters.
    NativeActivity::Instance()->Call("submitScore", leaderboardID, score);
}

void Leaderboard::ShowLeaderboard() {
    engine::Log("--show leaderboard");
    NativeActivity::Instance()->Call("showLeaderBoard");
}

void Leaderboard::ShowAchievement() {
    engine::Log("--show achievements: there are none");
}

void Leaderboard::AuthenticateToGameCenter(const std::function<void(bool)>&) {
    engine::Log("--AuthenticateToGameCenter");
}

}  // namespace OstraLib
