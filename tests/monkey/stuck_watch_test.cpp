// The random player's verdict of a stuck game, over runs of frames (60 a second) like those it met.
#include "monkey/stuck_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kLimit = 600;

// A run of frames that all look alike.
struct Frames {
    int count;
    bool answered = false;
    bool boardMoves = false;  // the board shows other numbers every frame
    bool background = false;
};

struct Case {
    const char* name;
    std::vector<Frames> frames;
    bool stuck;
};

class StuckWatchTest : public ::testing::TestWithParam<Case> {};

TEST_P(StuckWatchTest, Verdict) {
    StuckWatch watch(kLimit);
    // The player stops at the first frame it finds the game stuck.
    bool stuck = false;
    int tick = 0;
    for (const Frames& run : GetParam().frames)
        for (int i = 0; i < run.count; ++i) {
            ++tick;
            watch.Frame(run.answered, {run.boardMoves ? tick : 0}, run.background);
            stuck = stuck || watch.Stuck();
        }
    EXPECT_EQ(stuck, GetParam().stuck);
}

const Case kCases[] = {
    {"NothingAnswersForLongerThanTheLimit", {{kLimit + 10}}, true},
    {"NothingAnswersForJustUnderTheLimit", {{kLimit - 10}}, false},
    {"AnAnswerStartsTheCountAgain", {{kLimit - 10}, {1, true}, {kLimit - 10}}, false},
    {"ALongCascadeIsNoFreeze", {{kLimit * 3, false, true}}, false},
    {"TheBoardStandingStillAfterItsCascade", {{kLimit, false, true}, {kLimit + 10}}, true},
    // The gift dialog's boxes take seconds to shuffle, and two trips to the background (2 s and 1.6 s)
    // in the middle of it stop every clock: the boxes came after 8.6 s of frames, 5 s of them in the
    // game, and the player saw no freeze.
    {"TripsToTheBackgroundDoNotCount",
     {{200}, {120, false, false, true}, {150}, {96, false, false, true}, {150}, {1, true}},
     false},
    {"AFreezeGoesOnCountingAfterTheBackground", {{400}, {120, false, false, true}, {kLimit - 390}}, true},
};

INSTANTIATE_TEST_SUITE_P(Frames, StuckWatchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& c) { return c.param.name; });

}  // namespace
