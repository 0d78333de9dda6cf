// Loading scenes: from code that runs inside the old one, and the nodes kept across loads.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// Drives an engine frame by frame to check what survives a scene load. One behaviour asks for the
// next scene from its own update, and another counts its life-cycle calls. A behaviour starts in
// one frame and is first updated in a later one, so the tests run a frame before they expect
// updates. The fixture builds one node marked to be kept and one plain node, and its tests then
// load scenes and look at both.
class Loader : public engine::Behaviour {
  public:
    // Points to a counter in the test, which outlives the behaviour when its scene is dropped.
    int* updates = nullptr;
    void Update() override {
        ++*updates;
        engine()->LoadScene("Next");
        node().name();  // the old scene is still alive for the rest of this frame
    }
};

TEST(EngineScene, ABehaviourMayLoadTheNextSceneFromItsUpdate) {
    engine::Engine eng(engine::EngineConfig{});
    int updates = 0;
    auto& loader = eng.scene().root().CreateChild("Loader").Add<Loader>();
    loader.updates = &updates;
    // Updated after the first loader has already asked for the new scene, in the same frame, so it
    // too must still find its own scene alive.
    eng.scene().root().CreateChild("Second").Add<Loader>().updates = &updates;
    eng.Frame(1.0f / 60);  // Start
    eng.Frame(1.0f / 60);  // both Update in the old scene, the first one loads
    EXPECT_EQ(eng.scene().name(), "Next");
    int seen = updates;
    eng.Frame(1.0f / 60);
    EXPECT_EQ(updates, seen);  // nothing of the old scene runs any more
}

class Counter : public engine::Behaviour {
  public:
    int awakes = 0, starts = 0, updates = 0, destroys = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroys; }
};

class KeptNodes : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Node& keeper = eng.scene().root().CreateChild("Keeper");
        // Stays valid across loads, because the node is moved into the next scene and not rebuilt.
        kept = &keeper.CreateChild("Inside").Add<Counter>();
        kept->node().DontDestroyOnLoad();  // a child marks its whole top-level subtree
        dropped = &eng.scene().root().CreateChild("Plain").Add<Counter>();
        eng.Frame(kDt);
    }
    static constexpr float kDt = 1.0f / 60;
    engine::Engine eng{engine::EngineConfig{}};
    Counter* kept = nullptr;
    // Goes with the old scene, so it may be used only before a load.
    Counter* dropped = nullptr;
};

TEST_F(KeptNodes, MoveIntoTheNextSceneAwakeAndStartedAndKeepRunning) {
    EXPECT_EQ(dropped->destroys, 0);
    // Called outside a frame, the load takes effect at once: the checks below run before any
    // further frame.
    eng.LoadScene("Next");
    ASSERT_NE(eng.scene().Find("Keeper"), nullptr);
    EXPECT_EQ(eng.scene().Find("Plain"), nullptr);
    EXPECT_EQ(&eng.scene().Find("Inside")->scene()->root(), &eng.scene().root());
    // The mark itself survives the move, which is why the third scene also receives the node.
    EXPECT_TRUE(eng.scene().Find("Inside")->keptAcrossLoads());
    int before = kept->updates;
    eng.Frame(kDt);
    EXPECT_EQ(kept->awakes, 1);
    EXPECT_EQ(kept->starts, 1);
    EXPECT_EQ(kept->destroys, 0);
    // The kept node is updated in the very first frame of the new scene, without a second Awake or
    // Start.
    EXPECT_EQ(kept->updates, before + 1);
    eng.LoadScene("Third");  // and again
    EXPECT_NE(eng.scene().Find("Inside"), nullptr);
}

TEST_F(KeptNodes, KeepTheirTweensAndRoutinesWhileTheRestStop) {
    engine::Node& inside = kept->node();
    engine::Node& plain = dropped->node();
    int keptCalls = 0, droppedCalls = 0, unboundCalls = 0;
    eng.routines.DelayedCall(
        0.05f, [&] { ++keptCalls; }, &inside);
    eng.routines.DelayedCall(
        0.05f, [&] { ++droppedCalls; }, &plain);
    // Bound to no node, so nothing carries it over and it stops with the old scene.
    eng.routines.DelayedCall(0.05f, [&] { ++unboundCalls; });
    eng.tweens.Move(inside, engine::Vec3(100, 0, 0), 0.05f);
    eng.LoadScene("Next");
    // Ten frames make about 0.17 seconds, well past the 0.05 second delays, so a call that has not
    // come by now was dropped.
    for (int i = 0; i < 10; ++i)
        eng.Frame(kDt);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(droppedCalls, 0);
    EXPECT_EQ(unboundCalls, 0);
    EXPECT_FLOAT_EQ(inside.localPosition().x, 100);
}

TEST_F(KeptNodes, ALoadFromInsideAFrameKeepsThemToo) {
    int updates = 0;
    eng.scene().root().CreateChild("Loader").Add<Loader>().updates = &updates;
    eng.Frame(kDt);
    // The loader started in the frame before; its first update here makes the load happen inside a
    // frame.
    eng.Frame(kDt);
    EXPECT_EQ(eng.scene().name(), "Next");
    EXPECT_NE(eng.scene().Find("Inside"), nullptr);
    EXPECT_EQ(kept->destroys, 0);
}

TEST(EngineScene, ANodeMarkedForDestructionBeforeItStartedNeverStarts) {
    class Starter : public engine::Behaviour {
      public:
        int* starts = nullptr;
        void Start() override { ++*starts; }
    };
    engine::Engine eng(engine::EngineConfig{});
    int starts = 0;
    engine::Node& doomed = eng.scene().root().CreateChild("Doomed");
    doomed.CreateChild("Inside").Add<Starter>().starts = &starts;
    // Only the parent is marked, before any frame has run, yet the child's Start must not run
    // either.
    doomed.Destroy();
    eng.Frame(1.0f / 60);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(eng.scene().Find("Inside"), nullptr);
}

}  // namespace
