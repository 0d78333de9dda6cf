// Routines and tweens inside the engine's frame: their place in the frame and their end with their node.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

// Steps a whole Engine frame by frame to check when tweens and routines started from a behaviour
// advance, and that they end with the node they belong to. Starter launches one of each in its
// first Update and records the frame numbers at which they finish. The destruction test starts
// work on a parent, its child and an unrelated node, destroys the parent and sees which callbacks
// still arrive. Guard sits inside a coroutine frame and reports through its flag when that frame
// is destroyed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// The condition never holds, so the guard's flag can be set only by destroying the suspended
// routine.
Routine Forever(bool* destroyed) {
    Guard guard{destroyed};
    co_await WaitUntil{[] { return false; }};
}

// In its first Update: a two-frame tween and a one-frame wait.
class Starter : public Behaviour {
  public:
    void Update() override {
        if (std::exchange(kicked_, true))
            return;
        Engine& eng = *engine();
        // Two units in two frames of 1/60 s with linear easing makes one unit a frame, which the
        // test reads after the first frame.
        eng.tweens.LocalMove(node(), {2, 0, 0}, 2 / 60.0f)->SetEase(Ease::Linear).OnComplete([this] {
            tweenDoneFrame = engine()->clock.frameCount();
        });
        // The lambda captures nothing and takes the behaviour as a parameter: parameters are kept
        // in the coroutine frame, while captures would die with the temporary closure before the
        // wait ends.
        eng.routines.Start(
            [](Starter* self) -> Routine {
                co_await WaitFrames{1};
                self->waitDoneFrame = self->engine()->clock.frameCount();
            }(this),
            &node());
        startFrame = eng.clock.frameCount();
    }

    int64_t startFrame = 0;
    int64_t tweenDoneFrame = 0;
    int64_t waitDoneFrame = 0;

  private:
    bool kicked_ = false;
};

TEST(RoutineEngineTest, WorkStartedInABehaviourUpdateTakesTheFramesItAsksFor) {
    Engine eng(EngineConfig{});
    Node& n = eng.scene().root().CreateChild("starter");
    auto& starter = n.Add<Starter>();
    eng.Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(n.localPosition().x, 1.0f);  // the tween took this frame's whole delta
    EXPECT_EQ(starter.waitDoneFrame, 0);
    eng.Frame(1 / 60.0f);
    EXPECT_EQ(starter.tweenDoneFrame, starter.startFrame + 1);
    EXPECT_EQ(starter.waitDoneFrame, starter.startFrame + 1);
    // Compared exactly: a finished tween must sit on its end value, not merely near it.
    EXPECT_EQ(n.localPosition().x, 2.0f);
}

TEST(RoutineEngineTest, DestroyingANodeStopsItsRoutinesAndKillsTheTweensOfItsSubtree) {
    Engine eng(EngineConfig{});
    Node& owner = eng.scene().root().CreateChild("owner");
    Node& child = owner.CreateChild("child");
    Node& bystander = eng.scene().root().CreateChild("bystander");
    auto& sprite = owner.Add<SpriteRenderer>();
    bool routineDestroyed = false, called = false, completed = false, bystanderDone = false;
    eng.tweens.Fade(sprite, 0, 1)->OnComplete([&] { completed = true; });
    eng.tweens.LocalMove(child, {1, 0, 0}, 1)->OnComplete([&] { completed = true; });
    // The sequence belongs to owner but scales bystander, so this shows that the binding ends it
    // and not the tween's target.
    auto seq = eng.tweens.CreateSequence(&owner);
    seq->Append(eng.tweens.Scale(bystander, {2, 2}, 0.5f)).OnComplete([&] { completed = true; });
    eng.tweens.LocalMove(bystander, {3, 0, 0}, 0.5f)->OnComplete([&] { bystanderDone = true; });
    eng.routines.Start(Forever(&routineDestroyed), &owner);
    eng.routines.DelayedCall(
        0.2f, [&] { called = true; }, &child);
    // After the destruction these addresses serve only as keys for IsTweening and are not
    // dereferenced.
    const Node* ownerId = &owner;
    const Node* childId = &child;

    eng.Frame(1 / 60.0f);
    owner.Destroy();
    eng.Frame(1 / 60.0f);
    const Vec2 frozen = bystander.localScale();
    EXPECT_EQ(eng.scene().Find("owner"), nullptr);
    EXPECT_TRUE(routineDestroyed);
    EXPECT_FALSE(eng.tweens.IsTweening(ownerId));
    EXPECT_FALSE(eng.tweens.IsTweening(childId));
    EXPECT_EQ(eng.routines.count(), 0u);
    // One more second, longer than the delay and each tween started above, so a survivor would
    // have shown itself by its callback.
    for (int i = 0; i < 60; ++i)
        eng.Frame(1 / 60.0f);
    EXPECT_FALSE(called || completed);
    EXPECT_TRUE(bystanderDone);
    EXPECT_EQ(bystander.localScale(), frozen) << "the sequence bound to the owner died with it";
}

}  // namespace
}  // namespace engine
