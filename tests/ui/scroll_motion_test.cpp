// The scrolling list's motion alone: following the finger, the glide after a fling and its slowing, the
// pull past an end and the spring back, and what counts as a tap.
#include "ui/scroll_motion.h"

#include <gtest/gtest.h>

namespace {

// Drives a ScrollMotion by hand and checks where the list ends up. The tests press, feed finger
// moves with the time each took, release, then step the glide frame by frame and read the offset
// and the moving state. Time comes only from the durations passed in, so no real clock affects a
// result.
constexpr float kFrame = 1.0f / 60;

// A list of 2000 units in a window of 600: it scrolls from 0 to 1400.
ScrollMotion List() {
    ScrollMotion motion;
    motion.SetExtent(2000, 600);
    return motion;
}

// A finger that moves `perFrame` units a frame for `frames` frames, then holds still for `still` frames.
void Drag(ScrollMotion& motion, float perFrame, int frames, int still = 0) {
    motion.Press();
    for (int i = 0; i < frames; ++i)
        motion.Hold(perFrame, kFrame);
    for (int i = 0; i < still; ++i)
        motion.Hold(0, kFrame);
    motion.Release();
}

// The count is cut to whole frames, so 0.1 seconds gives 6 steps.
void Glide(ScrollMotion& motion, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        motion.Step(kFrame);
}

TEST(ScrollMotionTest, AHeldFingerMovesTheListByItsOwnMoves) {
    ScrollMotion motion = List();
    motion.Press();
    motion.Hold(30, kFrame);
    motion.Hold(-10, kFrame);
    EXPECT_FLOAT_EQ(motion.offset(), 20);
    EXPECT_TRUE(motion.held());
    EXPECT_FALSE(motion.moving()) << "nothing glides while the finger holds it";
}

TEST(ScrollMotionTest, AFlingGlidesOnSlowsDownAndStops) {
    struct Case {
        const char* name;
        float perFrame;
        int still;
        bool glides;
    };
    // From 700, eight frames of 20 units move the list to 860 or 540, far from both ends, so no
    // edge takes part. The third case holds still for 6 frames, which must use up the finger's
    // speed before the lift.
    for (const Case c : {Case{"a quick fling", 20, 0, true}, Case{"a fling upwards", -20, 0, true},
                         Case{"a stop before the lift", 20, 6, false}}) {
        SCOPED_TRACE(c.name);
        ScrollMotion motion = List();
        motion.Press();
        motion.Hold(700, kFrame * 60);  // into the middle, slowly
        motion.Release();
        Drag(motion, c.perFrame, 8, c.still);
        float letGo = motion.offset();
        EXPECT_EQ(motion.moving(), c.glides);
        Glide(motion, 0.1f);
        float early = motion.offset() - letGo;
        Glide(motion, 0.1f);
        float later = motion.offset() - letGo - early;
        if (!c.glides) {
            EXPECT_EQ(motion.offset(), letGo);
            continue;
        }
        // Without slowing, 6 frames at that speed would cover 120 units; 50 leaves room for the
        // slowing.
        EXPECT_GT(std::abs(early), 50) << "about the finger's speed of 1200 a second";
        EXPECT_LT(std::abs(later), std::abs(early)) << "slowing";
        Glide(motion, 5);
        EXPECT_FALSE(motion.moving());
        EXPECT_EQ(motion.velocity(), 0);
    }
}

TEST(ScrollMotionTest, PulledPastAnEndItFollowsLessAndSpringsBackExactly) {
    struct Case {
        const char* name;
        float start, pull, edge;
    };
    for (const Case c : {Case{"the top", 0, -100, 0}, Case{"the bottom", 1400, 100, 1400}}) {
        SCOPED_TRACE(c.name);
        ScrollMotion motion = List();
        motion.Press();
        // A separate drag brings the list to its starting end, and the glide after it lets any
        // leftover motion finish before the measured pull.
        motion.Hold(c.start, 1);
        motion.Release();
        Glide(motion, 1);
        ASSERT_FLOAT_EQ(motion.offset(), c.edge);
        motion.Press();
        motion.Hold(c.pull, kFrame * 20);
        EXPECT_FLOAT_EQ(motion.offset(), c.edge + c.pull * ScrollMotion::kOverPull);
        motion.Release();
        EXPECT_TRUE(motion.moving());
        Glide(motion, 1);
        // Compared exactly, since the spring must land on the edge and not merely near it.
        EXPECT_EQ(motion.offset(), c.edge);
        EXPECT_FALSE(motion.moving());
    }
}

TEST(ScrollMotionTest, AFlingIntoAnEndComesToRestOnIt) {
    ScrollMotion motion = List();
    // The drag covers 600 of the 1400 units, so the glide has to carry the list into the end.
    Drag(motion, 60, 10);
    Glide(motion, 5);
    EXPECT_EQ(motion.offset(), motion.maxOffset());
    EXPECT_FALSE(motion.moving());
}

TEST(ScrollMotionTest, AShortListDoesNotScrollAndAFewUnitsAreATap) {
    ScrollMotion motion;
    // The content is shorter than the window, and the range must stop at 0 instead of becoming
    // -300.
    motion.SetExtent(300, 600);
    EXPECT_EQ(motion.maxOffset(), 0);
    Drag(motion, 2, 3);
    EXPECT_FALSE(motion.scrolled()) << "6 units is a tap";
    Glide(motion, 1);
    EXPECT_EQ(motion.offset(), 0);
    Drag(motion, 10, 3);
    EXPECT_TRUE(motion.scrolled());
}

}  // namespace
