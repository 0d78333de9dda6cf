// The tween manager on a hand-stepped clock: timing, callbacks, kills, sequences and each kind of tween.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    // Passes the same step as scaled and unscaled time. Tests that need the two to differ call
    // Update themselves.
    void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt, dt);
    }
    // A float driven from 0 by a value tween.
    TweenPtr Count(float& value, float to, float duration) {
        return tweens.Value([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
    }

    // Must stay above the manager, which is built from it, since members are initialised in
    // declaration order. The fixed seed makes each run draw the same numbers.
    Random random{3};
    TweenManager tweens{random};
    Node node{"node"};
    Node other{"other"};
    std::vector<std::string> log;
};

TEST_F(TweenTest, EndsOnTheFrameItsTimeIsUpWithExactlyTheEndValue) {
    // Three frames of 0.1f sum to just under 0.3f; the tween must not take a fourth.
    const Vec3 end{0.3f, 0.7f, 2};
    node.SetLocalPosition({1, 1, 0});
    int completed = 0;
    tweens.Move(node, end, 0.3f)->OnComplete([&] { ++completed; });
    Step(2, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_NE(node.position().x, end.x);
    EXPECT_TRUE(tweens.IsTweening(&node));

    Step(1, 0.1f);
    // Exact equality, because the last frame has to write the end value itself and not the curve's
    // result at a time slightly short of 0.3.
    EXPECT_EQ(node.position().x, end.x);
    EXPECT_EQ(node.position().y, end.y);
    EXPECT_EQ(node.position().z, end.z);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening(&node));

    // Extra frames prove that a finished tween has left the manager and cannot complete a second
    // time.
    Step(3, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadUntilAnotherIsSet) {
    float plain = 0, linear = 0, inQuad = 0;
    Count(plain, 1, 1);
    Count(linear, 1, 1)->SetEase(Ease::Linear);
    Count(inQuad, 1, 1)->SetEase(Ease::InQuad);
    // Halfway through, the three curves are far apart: OutQuad gives 1 - 0.5^2 = 0.75, linear 0.5
    // and InQuad 0.5^2 = 0.25. The tween without SetEase has to match the first.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(plain, 0.75f);
    EXPECT_FLOAT_EQ(linear, 0.5f);
    EXPECT_FLOAT_EQ(inQuad, 0.25f);
}

TEST_F(TweenTest, CallbacksRunInCreationOrderAfterEveryValueIsWritten) {
    float seenByFirst = -1;
    tweens.LocalMove(node, {1, 0, 0}, 0.2f)->OnComplete([&] {
        log.push_back("first");
        seenByFirst = other.localPosition().x;
    });
    // Shorter than the first tween, yet a single 0.2 step finishes both. Its callback still comes
    // second, so creation order decides and not which one ran out of time first.
    tweens.LocalMove(other, {5, 0, 0}, 0.1f)->OnComplete([&] { log.push_back("second"); });
    Step(1, 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // The first callback already saw the other node at its end, although that node's tween was
    // created later. Values are therefore written for all tweens before any callback runs.
    EXPECT_EQ(seenByFirst, 5.0f);
}

TEST_F(TweenTest, OnUpdateRunsEveryFrameTheTweenMoves) {
    int updates = 0;
    tweens.LocalMove(node, {1, 0, 0}, 0.3f)->SetDelay(0.2f).OnUpdate([&] { ++updates; });
    Step(1, 0.1f);
    EXPECT_EQ(updates, 0);
    Step(10, 0.1f);
    EXPECT_EQ(updates, 4);  // at 0.2 (start), 0.3, 0.4 and 0.5 (end)
}

TEST_F(TweenTest, TweenKilledFromACallbackNeverRunsItsOwn) {
    tweens.LocalMove(node, {1, 0, 0}, 0.1f)->OnComplete([&] {
        log.push_back("first");
        EXPECT_EQ(tweens.Kill(&other), 1);  // the long one; the finished one does not count
    });
    // Ends in the same frame as the first tween, so its callback is already due when the first
    // one's callback kills it. The due callback must be dropped all the same.
    tweens.LocalMove(other, {1, 0, 0}, 0.1f)->OnComplete([&] { log.push_back("finished alongside"); });
    tweens.Scale(other, {3, 3}, 1)->OnComplete([&] { log.push_back("long"); });
    Step(1, 0.1f);
    // The long tween moved for one frame before it was killed, so the scale is compared with this
    // snapshot and not with the starting scale.
    Vec2 scaleWhenKilled = other.localScale();
    Step(20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(other.localScale(), scaleWhenKilled);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillStopsOnlyTheTargetsTweensWhereTheyAre) {
    bool nodeDone = false, otherDone = false;
    tweens.LocalMove(node, {1, 0, 0}, 1)->SetEase(Ease::Linear).OnComplete([&] { nodeDone = true; });
    tweens.LocalMove(other, {1, 0, 0}, 1)->SetEase(Ease::Linear).OnComplete([&] { otherDone = true; });
    Step(1, 0.5f);
    EXPECT_EQ(tweens.Kill(&node), 1);
    EXPECT_FALSE(tweens.IsTweening(&node));
    Step(2, 0.5f);
    // One second of linear motion killed after 0.5 leaves the node at 0.5: a plain Kill neither
    // jumps to the end nor goes back to the start.
    EXPECT_FLOAT_EQ(node.localPosition().x, 0.5f);
    EXPECT_FALSE(nodeDone);
    EXPECT_EQ(other.localPosition().x, 1.0f);
    EXPECT_TRUE(otherDone);
    // With its only tween gone, a second Kill finds nothing and reports 0.
    EXPECT_EQ(tweens.Kill(&node), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndEvenBeforeTheDelay) {
    node.SetLocalPosition({1, 0, 0});
    int completed = 0;
    tweens.LocalMove(node, {5, 0, 0}, 1)->SetDelay(1).OnComplete([&] { ++completed; });
    // No Update has run yet and the delay has not begun to pass, still the end value and the
    // completion callback must both arrive before Kill returns.
    EXPECT_EQ(tweens.Kill(&node, true), 1);
    EXPECT_EQ(node.localPosition().x, 5.0f);
    EXPECT_EQ(completed, 1);
    // Three seconds is more than the delay and duration together, so a tween still alive after the
    // Kill would complete again here.
    Step(30, 0.1f);
    EXPECT_EQ(completed, 1);

    auto jump = tweens.Jump(node, {0, 0, 0}, 3, 2, 1);
    jump->OnComplete([&] { ++completed; });
    Step(1, 0.1f);
    // Killed in mid-hop through its own handle. Completion has to put the node on the landing
    // point, with y at 0, and not leave it at the height of the hop.
    jump->Kill(true);
    EXPECT_EQ(node.localPosition().x, 0.0f);
    EXPECT_EQ(node.localPosition().y, 0.0f);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(jump->active());
}

TEST_F(TweenTest, TweenCompletedFromACallbackRunsNothingStaleAfterItsCompletion) {
    tweens.LocalMove(node, {1, 0, 0}, 0.1f)->OnComplete([&] {
        log.push_back("first");
        tweens.Kill(&other, true);
    });
    // This tween also moves in the frame that ends the first one, so its update callback is due
    // when the first callback completes it. Completing must run only OnComplete: an "update"
    // logged after "completed" would report progress on a finished tween.
    tweens.LocalMove(other, {4, 0, 0}, 1)->OnUpdate([&] { log.push_back("update"); }).OnComplete([&] {
        log.push_back("completed");
    });
    Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "completed"}));
    EXPECT_EQ(other.localPosition().x, 4.0f);
}

TEST_F(TweenTest, KillAllStopsEveryTweenAndItsCallback) {
    bool called = false;
    tweens.LocalMove(node, {1, 0, 0}, 1)->OnComplete([&] { called = true; });
    float v = 0;
    Count(v, 1, 1);
    EXPECT_EQ(tweens.activeCount(), 2u);
    // Kills without completing, before any frame has run, so the counted value stays at its start
    // and the callback is never called.
    tweens.KillAll();
    EXPECT_EQ(tweens.activeCount(), 0u);
    Step(20, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenTest, TweenCreatedInACallbackStartsInTheNextFrame) {
    tweens.LocalMove(node, {1, 0, 0}, 0.1f)->OnComplete([&] {
        tweens.LocalMove(other, {1, 0, 0}, 0.2f)->SetEase(Ease::Linear);
    });
    // The frame that finishes the first tween must not also advance the one its callback creates.
    // That one takes 0.2, so it is at the start after this frame, at 0.5 after the next and at 1
    // after the third.
    Step(1, 0.1f);
    EXPECT_EQ(other.localPosition().x, 0.0f);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(other.localPosition().x, 0.5f);
    Step(1, 0.1f);
    EXPECT_EQ(other.localPosition().x, 1.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    bool done = false;
    tweens.LocalMove(node, {10, 0, 0}, 1)->SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    Step(1, 0.25f);
    EXPECT_EQ(node.localPosition().x, 0.0f);
    node.SetLocalPosition(
        {4, node.localPosition().y, node.localPosition().z});  // moved by someone else during the delay
    // The delay ends exactly here, so the start is read as 4 and no time is left over to move. Two
    // more frames cover half of the way from 4 to 10, giving 4 + 6 * 0.5 = 7.
    Step(1, 0.25f);
    EXPECT_EQ(node.localPosition().x, 4.0f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(node.localPosition().x, 7.0f);
    Step(1, 0.25f);
    EXPECT_FALSE(done);
    Step(1, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(node.localPosition().x, 10.0f);
}

TEST_F(TweenTest, ZeroDurationFinishesInTheFirstUpdateEvenWithTimeStopped) {
    float v = 0;
    bool done = false;
    Count(v, 3, 0)->OnComplete([&] { done = true; });
    // No time passes at all, yet the tween must finish, so progress for a zero duration cannot
    // depend on dividing by it or on a positive step.
    tweens.Update(0, 0);
    EXPECT_EQ(v, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    float scaled = 0, unscaled = 0;
    Count(scaled, 1, 0.3f);
    Count(unscaled, 1, 0.3f)->SetUpdate(true);
    // The first argument is scaled time and the second unscaled. Only the tween with
    // SetUpdate(true) follows the second, so it ends after three steps while the other stays
    // active at 0.
    for (int i = 0; i < 3; ++i)
        tweens.Update(0, 0.1f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, EveryComponentTweenReachesItsEndAndDiesWithItsNode) {
    // One row per kind of tween: make starts it on a node, read fetches the single number to
    // watch, and end is what that number must finally equal.
    struct Case {
        std::string name;
        std::function<TweenPtr(TweenManager&, Node&)> make;
        std::function<float(Node&)> read;
        float end;
    };
    // The four channels all differ, and the colour rows read different ones, so a tween that mixed
    // up two channels would miss its expected end.
    const Color dim{0.2f, 0.4f, 0.6f, 0.8f};
    const std::vector<Case> cases{
        {"sprite colour",
         [&](TweenManager& t, Node& n) { return t.Color(*n.Get<SpriteRenderer>(), dim, 0.3f); },
         [](Node& n) { return n.Get<SpriteRenderer>()->color.g; }, 0.4f},
        {"sprite fade",
         [](TweenManager& t, Node& n) { return t.Fade(*n.Get<SpriteRenderer>(), 0.25f, 0.3f); },
         [](Node& n) { return n.Get<SpriteRenderer>()->color.a; }, 0.25f},
        {"text mesh colour", [&](TweenManager& t, Node& n) { return t.Color(*n.Get<TextMesh>(), dim, 0.3f); },
         [](Node& n) { return n.Get<TextMesh>()->color.b; }, 0.6f},
        {"text mesh fade", [](TweenManager& t, Node& n) { return t.Fade(*n.Get<TextMesh>(), 0.0f, 0.3f); },
         [](Node& n) { return n.Get<TextMesh>()->color.a; }, 0.0f},
        {"image colour", [&](TweenManager& t, Node& n) { return t.Color(*n.Get<Image>(), dim, 0.3f); },
         [](Node& n) { return n.Get<Image>()->color.r; }, 0.2f},
        {"image fade", [](TweenManager& t, Node& n) { return t.Fade(*n.Get<Image>(), 0.5f, 0.3f); },
         [](Node& n) { return n.Get<Image>()->color.a; }, 0.5f},
        {"interface text colour",
         [&](TweenManager& t, Node& n) { return t.Color(*n.Get<UiText>(), dim, 0.3f); },
         [](Node& n) { return n.Get<UiText>()->color.a; }, 0.8f},
        {"interface text fade", [](TweenManager& t, Node& n) { return t.Fade(*n.Get<UiText>(), 0.1f, 0.3f); },
         [](Node& n) { return n.Get<UiText>()->color.a; }, 0.1f},
        {"group fade", [](TweenManager& t, Node& n) { return t.Fade(*n.Get<CanvasGroup>(), 0.0f, 0.3f); },
         [](Node& n) { return n.Get<CanvasGroup>()->alpha; }, 0.0f},
        {"anchored position",
         [](TweenManager& t, Node& n) {
             return t.AnchorPos(*n.Get<RectTransform>(), {-700, 35}, 0.3f);
         },
         [](Node& n) { return n.Get<RectTransform>()->anchoredPosition().x; }, -700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new node with all the components, so no value left by an earlier case
        // can already match the end being tested.
        Node n("parts");
        n.Add<SpriteRenderer>();
        n.Add<TextMesh>();
        n.Add<Image>();
        n.Add<UiText>();
        n.Add<CanvasGroup>();
        n.Add<RectTransform>();
        float start = c.read(n);
        TweenPtr tween = c.make(tweens, n);
        // The target is the node and not the component that changes, which is what lets Kill and
        // IsTweening find the tween by node.
        EXPECT_EQ(tween->target(), &n);
        // A third of the way through, the value must have left its start and not yet reached its
        // end. This rules out a tween that jumps at once or does nothing until the last frame.
        Step(1, 0.1f);
        EXPECT_NE(c.read(n), start);
        EXPECT_NE(c.read(n), c.end);
        Step(2, 0.1f);
        EXPECT_EQ(c.read(n), c.end);

        c.make(tweens, n);
        EXPECT_TRUE(tweens.IsTweening(&n));
        // The node is destroyed at the end of this pass while the manager lives on into the next
        // case, so its tween has to be killed before that. The Update that follows runs with the
        // killed tween no longer allowed to act.
        EXPECT_EQ(tweens.Kill(&n), 1);
        tweens.Update(0.1f, 0.1f);
    }
}

TEST_F(TweenTest, ValueTweenIsBoundOnlyToTheTargetItIsGiven) {
    float bound = 0, loose = 0;
    // The last argument binds this value tween to the node. The tween made by Count has no target,
    // so Kill(&node) must report 1 and leave that one running to its end.
    tweens.Value([&] { return bound; }, [&](float v) { bound = v; }, 1.0f, 1, &node);
    Count(loose, 1, 1);
    EXPECT_EQ(tweens.Kill(&node), 1);
    Step(10, 0.1f);
    EXPECT_EQ(bound, 0.0f);
    EXPECT_EQ(loose, 1.0f);
}

TEST_F(TweenTest, IntValueCountsTowardItsTarget) {
    struct Case {
        int from;
        int to;
        std::vector<int> shown;
    };
    // Linear quarters with halves rounded toward the target: from 0 to 10 the values 2.5 and 7.5
    // show as 3 and 8, while from 10 to 0 the values 7.5 and 2.5 show as 7 and 2.
    const Case cases[] = {{0, 10, {3, 5, 8, 10}}, {10, 0, {7, 5, 2, 0}}, {900, 1000, {925, 950, 975, 1000}}};
    for (const Case& c : cases) {
        int value = c.from;
        std::vector<int> shown;
        // The setter records each value and also stores it, so the list holds exactly what a
        // counter on screen would have shown.
        tweens.Value([&] { return value; }, [&](int v) { shown.push_back(value = v); }, c.to, 1)
            ->SetEase(Ease::Linear);
        Step(4, 0.25f);
        EXPECT_EQ(shown, c.shown) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, JumpHopsAndLandsOnTheTarget) {
    struct Case {
        int hops;
        float t;
        float x;
        float y;
    };
    // x moves linearly to 4 while y follows one arc of height 2 per hop. With one hop, a quarter
    // of the way gives 2 * 4 * 0.25 * 0.75 = 1.5. With two hops, 0.25 is the top of the first arc
    // and 0.5 is the landing between them.
    const Case cases[] = {
        {1, 0.25f, 1, 1.5f}, {1, 0.5f, 2, 2}, {2, 0.25f, 1, 2}, {2, 0.5f, 2, 0}, {2, 0.75f, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops at " << c.t);
        Node n;
        tweens.Jump(n, {4, 0, 0}, 2, c.hops, 1)->SetEase(Ease::Linear);
        tweens.Update(c.t, c.t);
        EXPECT_NEAR(n.position().x, c.x, 1e-5f);
        EXPECT_NEAR(n.position().y, c.y, 1e-5f);
        // Steps well past the end. The extra time must not carry the node beyond the target or
        // into another hop.
        tweens.Update(1, 1);
        EXPECT_EQ(n.position().x, 4.0f);
        EXPECT_EQ(n.position().y, 0.0f);
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndComesHome) {
    node.SetLocalPosition({1, 2, 3});
    bool done = false;
    tweens.ShakePosition(node, 0.5f, 0.3f)->OnComplete([&] { done = true; });
    float farthest = 0;
    // Half a second at 60 frames per second is 30 frames. The loop stops one short, so the shake
    // is still running afterwards and the single step below has to finish it.
    for (int frame = 0; frame < 29; ++frame) {
        Step(1, 1 / 60.0f);
        Vec3 p = node.localPosition();
        farthest = std::max(farthest, Distance(p.xy(), {1, 2}));
        // The shake works in the plane only, so depth must not change in any frame.
        ASSERT_EQ(p.z, 3.0f);
    }
    // Without a lower bound, a shake that never moved the node would pass the upper one. The small
    // margin on the strength allows for float rounding.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.3f + 1e-5f);
    EXPECT_FALSE(done);
    Step(1, 1 / 60.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(node.localPosition().x, 1.0f);
    EXPECT_EQ(node.localPosition().y, 2.0f);
}

TEST_F(TweenTest, ShakeFollowsTheEnginesRandomSoRunsRepeat) {
    // Each call builds its own Random and manager, so a run depends on the seed alone and not on
    // numbers drawn earlier from the fixture's generator.
    auto path = [](uint64_t seed) {
        Random r(seed);
        TweenManager m(r);
        Node n;
        m.ShakeScale(n, 0.5f, 1);
        std::vector<float> xs;
        for (int i = 0; i < 30; ++i) {
            m.Update(1 / 60.0f, 1 / 60.0f);
            xs.push_back(n.localScale().x);
        }
        // 30 steps make up the whole half second, so the shake is over and the scale must be back
        // at exactly 1.
        EXPECT_EQ(n.localScale(), (Vec2{1, 1}));
        return xs;
    };
    // Whole paths are compared and not just their ends, which are the same for any seed because
    // each shake returns home.
    EXPECT_EQ(path(5), path(5));
    EXPECT_NE(path(5), path(6));
}

TEST_F(TweenTest, RotateTurnsTheShortWayAndLocalRotateTheLongWay) {
    node.SetLocalRotation(170);
    // From 170 to -170 the short way is 20 degrees, through 180. Going by the plain numbers would
    // be 340 degrees, through 0.
    tweens.Rotate(node, -170, 1)->SetEase(Ease::Linear);
    other.SetLocalRotation(0);
    tweens.LocalRotate(other, 400, 1)->SetEase(Ease::Linear);
    Step(1, 0.5f);
    // Halfway is the point where 180 and -180 are the same angle, so the sign is ignored.
    EXPECT_NEAR(std::abs(node.rotation()), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(other.localRotation(), 200.0f);
    Step(1, 0.5f);
    EXPECT_NEAR(node.rotation(), -170.0f, 1e-3f);
    // LocalRotate takes the number as given: it passes 200 at halfway and stays at 400, not
    // wrapped to 40, which is what makes full turns possible.
    EXPECT_EQ(other.localRotation(), 400.0f);
}

TEST_F(TweenTest, RotateAimsAtAWorldAngleUnderATurnedParent) {
    Node& child = node.CreateChild("child");
    node.SetLocalRotation(90);
    tweens.Rotate(child, 30, 0.2f);
    Step(2, 0.1f);
    EXPECT_NEAR(child.rotation(), 30.0f, 1e-3f);
    // The parent adds 90 degrees, so a world angle of 30 needs a local angle of 30 - 90 = -60.
    EXPECT_NEAR(child.localRotation(), -60.0f, 1e-3f);
}

// A sequence of a 0.2 s move with a 0.1 s scale joined to it, a 0.1 s pause, a callback and a second
// move, and a 0.1 s value inserted at 0.05 s; stepped in frames of 0.05 s.
class SequenceTest : public TweenTest {
  protected:
    void SetUp() override {
        // Giving the sequence the node as its target lets Kill(&node) stop it as a whole,
        // including the steps that act on something else.
        seq = tweens.CreateSequence(&node);
        auto first = tweens.LocalMove(node, {1, 0, 0}, 0.2f);
        first->SetEase(Ease::Linear).OnComplete([this] { Note("move"); });
        auto joined = tweens.Scale(other, {2, 2}, 0.1f);
        joined->OnComplete([this] { Note("scale"); });
        auto second = tweens.LocalMove(node, {3, 0, 0}, 0.1f);
        second->SetEase(Ease::Linear).OnComplete([this] { Note("move again"); });
        auto inserted = Count(value, 1, 0.1f);
        inserted->OnComplete([this] { Note("inserted"); });
        // Join starts the scale together with the move at 0, and the pause runs from 0.2 to 0.3,
        // where the callback sits.
        seq->Append(first).Join(joined).AppendInterval(0.1f).AppendCallback([this] { Note("callback"); });
        // The second move is appended after the pause and fills 0.3 to 0.4. Insert places the
        // value at 0.05 to 0.15 without moving the end, so the total stays 0.4.
        seq->Append(second).Insert(0.05f, inserted).OnComplete([this] { Note("sequence"); });
    }
    // Stamps the entry with the current frame number, so the expected logs check when a callback
    // ran as well as its order.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame)); }
    void Frame() {
        // Counted before the step, so callbacks in the first frame are logged as @1 and a time of
        // 0.1 falls in frame 2.
        ++frame;
        Step(1, 0.05f);
    }

    SequencePtr seq;
    float value = 0;
    int frame = 0;
};

TEST_F(SequenceTest, StepsRunAtTheirTimesAndTheSequenceCompletesLast) {
    EXPECT_FLOAT_EQ(seq->duration(), 0.4f);
    for (int i = 0; i < 7; ++i)
        Frame();
    // The second move started from where the first ended.
    EXPECT_FLOAT_EQ(node.localPosition().x, 2.0f);
    // Twelve frames in all, though the sequence ends in the eighth. The others would reveal a step
    // or a completion that runs twice.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"scale@2", "inserted@3", "move@4", "callback@6", "move again@8",
                                             "sequence@8"}));
    EXPECT_EQ(node.localPosition().x, 3.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRemainingStepsInOrder) {
    Frame();
    seq->Kill(true);
    // Everything left happens inside the Kill, so each entry carries frame 1. The order follows
    // the start times and not the end times: the move is logged before the scale, although the
    // scale would have ended sooner in normal play.
    EXPECT_EQ(log, (std::vector<std::string>{"move@1", "scale@1", "inserted@1", "callback@1", "move again@1",
                                             "sequence@1"}));
    EXPECT_EQ(node.localPosition().x, 3.0f);
    EXPECT_EQ(other.localScale(), (Vec2{2, 2}));
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(SequenceTest, KillingItsTargetStopsTheWholeSequence) {
    Frame();
    EXPECT_EQ(tweens.Kill(&node), 3);  // the sequence and its two moves
    for (int i = 0; i < 10; ++i)
        Frame();
    // The scale and the inserted value do not target the node, yet they must stop too, because
    // they are steps of the sequence that was killed.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq->active());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, KillingAStepsTargetStopsOnlyThatStep) {
    Frame();
    EXPECT_EQ(tweens.Kill(&other), 1);
    Vec2 frozen = other.localScale();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(other.localScale(), frozen);
    // Only the scale entry is missing. The other steps keep their frames and the sequence still
    // completes in frame 8, so a killed step neither shortens nor blocks the timeline.
    EXPECT_EQ(log,
              (std::vector<std::string>{"inserted@3", "move@4", "callback@6", "move again@8", "sequence@8"}));
}

TEST_F(TweenTest, SequenceDelayAndUnscaledTimeApplyToAllItsSteps) {
    float a = 0, b = 0;
    auto seq = tweens.CreateSequence();
    seq->Append(Count(a, 1, 0.2f)).Append(Count(b, 1, 0.2f));
    // Set on the sequence after its steps were added, and not on the steps themselves, which must
    // still follow it.
    seq->SetDelay(0.1f).SetUpdate(true);
    // Scaled time stands still, so only the unscaled 0.1 per update can move anything. Three
    // updates cover the delay of 0.1 and the 0.2 of the first step, and the second step is still
    // at its start.
    for (int i = 0; i < 3; ++i)
        tweens.Update(0, 0.1f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    // Two more updates give the second step its 0.2, which ends the sequence and makes it
    // inactive.
    for (int i = 0; i < 2; ++i)
        tweens.Update(0, 0.1f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(seq->active());
}

}  // namespace
}  // namespace engine
