// The play controller base: drag threshold, the input lock and its delayed release.
#include <gtest/gtest.h>

#include "board/global_value.h"
#include "engine/core/engine.h"
#include "play/game_controller.h"

namespace {

// Exercises two static parts of the controller: the distance test that tells a drag from a tap,
// and the input lock. The lock is shared by all the tests here, so each one that reads it sets it
// first. The release tests hand a routine to an engine and feed it frames of a sixtieth of a
// second, so only stepped frames can open the lock.
TEST(IsDraging, StrictlyMoreThanTheThreshold) {
    struct Case {
        engine::Vec2 from, to;
        bool drag;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},          {{0, 0}, {0.075f, 0}, false},    {{0, 0}, {0.0751f, 0}, true},
        {{1, 1}, {1, 1.0751f}, true},     {{0, 0}, {0.05f, 0.05f}, false},  // 0.0707 along the diagonal
        {{0, 0}, {0.054f, 0.054f}, true},                                   // 0.0764
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameController::IsDraging(c.from, c.to), c.drag) << c.to.x << "," << c.to.y;
}

TEST(PauseGame, LocksInputAndContinueFreesIt) {
    // Starts from the freed state, so a lock left over from another test cannot satisfy the checks
    // after PauseGame.
    GameController::ContinueGame();
    GameController::PauseGame();
    EXPECT_FALSE(GlobalValue::IsPlayingGame);
    EXPECT_TRUE(GameController::LockMoveBlocks);
    GameController::ContinueGame();
    EXPECT_TRUE(GlobalValue::IsPlayingGame);
    EXPECT_FALSE(GameController::LockMoveBlocks);
}

TEST(ReactiveLockMoveBlocks, ReleasesAfterItsTimeEvenIfLockedAgain) {
    engine::Engine eng(engine::EngineConfig{});
    GameController::LockMoveBlocks = true;
    eng.routines.Start(GameController::ReactiveLockMoveBlocks(0.18f));
    int frames = 0;
    // The cap of 100 frames turns a lock that never opens into a failed count instead of an
    // endless loop.
    while (GameController::LockMoveBlocks && frames < 100) {
        eng.Frame(1.0f / 60);
        ++frames;
        if (frames == 5)
            GameController::LockMoveBlocks = true;  // another animation locks meanwhile
    }
    // 0.18 s is 10.8 frames: the lock opens on the 11th.
    EXPECT_EQ(frames, 11);
}

TEST(ReactiveLockMoveBlocks, FollowsScaledTime) {
    engine::Engine eng(engine::EngineConfig{});
    GameController::LockMoveBlocks = true;
    // At scale 0 the 30 frames feed half a second, five times the wait, and none of it may count.
    eng.clock.timeScale = 0;
    eng.routines.Start(GameController::ReactiveLockMoveBlocks(0.1f));
    for (int i = 0; i < 30; ++i)
        eng.Frame(1.0f / 60);
    EXPECT_TRUE(GameController::LockMoveBlocks);
    eng.clock.timeScale = 1;
    // Six frames make exactly 0.1 s, where float rounding could go either way; the seventh brings
    // it to about 0.117 s.
    for (int i = 0; i < 7; ++i)
        eng.Frame(1.0f / 60);
    EXPECT_FALSE(GameController::LockMoveBlocks);
}

}  // namespace
