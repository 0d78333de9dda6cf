// Laying the interface out only when something it reads changed, and reusing the last layout otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"

namespace engine {
namespace {

// Changes a scene in one way at a time and asks LayoutInterface, which returns whether it ran, to
// lay it out again. The fixture's helper then discards the kept layout, lays out anew and compares
// the places of the nodes, so that both a missed change and a wrong reuse show. One test lists
// changes that must cause a layout, another those that must not, and the last counts layouts over
// whole engine frames with a tween running. Cases share one scene and build on each other, so
// their order matters.
constexpr Vec2 kScreen{720, 1280};

// What a layout leaves behind, for every node of the scene.
struct Placement {
    Vec3 position;
    Vec2 rectSize;
    Vec2 anchoredPosition;
    // Compares floats exactly, without tolerance: a reused layout has to leave the very values
    // that a new one computes.
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Entries follow the order of the visit, so two results compare node by node only if the tree did
// not change between them.
std::vector<Placement> Placements(Scene& scene) {
    std::vector<Placement> all;
    Visit(scene.root(), [&](Node& n) {
        auto* rt = n.Get<RectTransform>();
        // A node without a RectTransform is recorded too, with a zero anchored position, so a
        // layout that wrongly moved a world node would be noticed.
        all.push_back({n.position(), RectSize(n), rt ? rt->anchoredPosition() : Vec2{}});
        return true;
    });
    return all;
}

// Both anchors are the same point, so the element does not stretch with its parent and the size
// delta is its size, 120 by 80 canvas units.
RectTransform& Element(Node& parent, const char* name, Vec2 anchor, Vec2 position) {
    Node& n = parent.CreateChild(name);
    auto& rt = n.Add<RectTransform>();
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta({120, 80});
    return rt;
}

// Button hangs under Panel, so moving the panel must carry it along, while Side and World stand
// apart from both. The pointers are plain views into nodes owned by the scene.
class LayoutReuse : public ::testing::Test {
  protected:
    LayoutReuse() : scene("Reuse", nullptr) {
        cameraNode = &scene.root().CreateChild("Main Camera");
        camera = &cameraNode->Add<Camera>();
        world = &scene.root().CreateChild("World");
        world->Add<SpriteRenderer>().sprite = "cell";
        canvasNode = &scene.root().CreateChild("Canvas");
        canvas = &canvasNode->Add<Canvas>();
        panel = &Element(*canvasNode, "Panel", {0.5f, 1}, {0, -200});
        button = &Element(panel->node(), "Button", {1, 0}, {-30, 20});
        label = &button->node().CreateChild("Label").Add<UiText>();
        label->text = "Play";
        Element(*canvasNode, "Side", {0, 0.5f}, {80, 0});
    }

    // Whether the layout ran, and that what it left equals a layout made from scratch.
    bool LaidOutAsFromScratch(Vec2 screen = kScreen) {
        // The result of this first call is what the tests ask about; the places must be copied
        // before the second call overwrites them.
        bool ran = LayoutInterface(scene, screen);
        std::vector<Placement> kept = Placements(scene);
        // Without this the second call could reuse the same layout, and the comparison would only
        // set it against itself. Afterwards the scene holds a fresh layout, from which the next
        // change starts.
        scene.laidOut.valid = false;
        LayoutInterface(scene, screen);
        EXPECT_EQ(kept, Placements(scene)) << "the layout reused differs from a new one";
        return ran;
    }

    Scene scene;
    Node* cameraNode;
    Camera* camera;
    Node* world;
    Node* canvasNode;
    Canvas* canvas;
    RectTransform* panel;
    RectTransform* button;
    UiText* label;
};

TEST_F(LayoutReuse, EveryKindOfChangeIsLaidOutAtTheNextLayout) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // The screen is an input of the layout but no part of the scene, so a case passes its own
        // here instead of setting it in change.
        Vec2 screen = kScreen;
    };
    const Case cases[] = {
        {"an element added",
         [this] {
             Element(panel->node(), "New", {0, 0}, {10, 10});
         }},
        {"a built subtree added",
         [this] {
             // The RectTransform is set while the node is still outside the scene, so attaching
             // the finished subtree must itself count as a change.
             auto built = std::make_unique<Node>("Built");
             built->Add<RectTransform>().SetAnchoredPosition({5, 5});
             panel->node().AddChild(std::move(built));
         }},
        {"a plain node given a RectTransform",
         [this] {
             panel->node().CreateChild("Plain").Add<RectTransform>().SetAnchoredPosition({7, 0});
         }},
        {"an element moved to another parent", [this] { button->node().SetParent(canvasNode); }},
        {"the sibling order", [this] { panel->node().SetAsLastSibling(); }},
        {"a node moved by code",
         [this] {
             // Sets the node's position directly, past the RectTransform, which the layout has to
             // take over without a setter of the rectangle being called.
             button->node().SetPosition({1, 2, 0});
         }},
        {"a local move, as a tween makes",
         [this] { panel->node().SetLocalPosition(panel->node().localPosition() + Vec3(3, 4)); }},
        {"a resize",
         [this] {
             panel->SetSizeDelta({400, 90});
         }},
        {"the anchored position",
         [this] {
             button->SetAnchoredPosition({-60, 40});
         }},
        {"the lower anchor",
         [this] {
             // The upper anchor is still at 0.5, so the panel now spans half the canvas width, and
             // its size delta of 400 is added to that span.
             panel->SetAnchorMin({0, 1});
         }},
        {"the upper anchor",
         [this] {
             panel->SetAnchorMax({1, 1});
         }},
        {"the pivot",
         [this] {
             panel->SetPivot({0, 1});
         }},
        {"hidden", [this] { panel->node().SetActive(false); }},
        {"shown again", [this] { panel->node().SetActive(true); }},
        {"the canvas scaling", [this] { canvas->SetMatchWidthOrHeight(1); }},
        {"the reference resolution",
         [this] {
             // The case before set matching to the height, so the canvas scale falls from 1280 /
             // 1280 to 1280 / 1920, about 0.67.
             canvas->SetReferenceResolution({1080, 1920});
         }},
        {"the canvas node turned by code", [this] { canvasNode->SetLocalRotation(10); }},
        {"the camera moved",
         [this] {
             cameraNode->SetLocalPosition({2, -1, 0});
         }},
        {"the camera zoomed", [this] { camera->orthographicSize = 12; }},
        {"the screen size", [] {}, {1080, 1920}},
        {"an element removed",
         [this] {
             // This must stay the last case, because button is not to be used once its node is
             // gone. No engine frame runs here, so the flush is called by hand.
             button->node().Destroy();
             scene.FlushDestroyed();
         }},
    };
    Vec2 screen = kScreen;
    ASSERT_TRUE(LaidOutAsFromScratch(screen));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        screen = c.screen;
        EXPECT_TRUE(LaidOutAsFromScratch(screen));
        // The layout itself writes to the nodes; this also proves that its own writes do not count
        // as changes and set off another run.
        EXPECT_FALSE(LayoutInterface(scene, screen)) << "laid out again with nothing changed";
    }
}

TEST_F(LayoutReuse, WhatTheLayoutDoesNotReadKeepsTheLastLayout) {
    // Gives the cases a valid layout to reuse; without it the first one would have to run.
    ASSERT_TRUE(LayoutInterface(scene, kScreen));
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a world node moved",
         [this] {
             world->SetLocalPosition({1, 1, 0});
         }},
        {"a world node turned and scaled",
         [this] {
             // World lies beside the canvas, not under it, so its transform has no part in placing
             // the interface.
             world->SetLocalRotation(30);
             world->SetLocalScale({2, 2});
         }},
        {"a world node added", [this] { world->CreateChild("Spark"); }},
        {"a text changed", [this] { label->text = "Again"; }},
        {"values set to what they were",
         [this] {
             // These go through the same setters that cause a layout in the test above, so a
             // setter has to compare values and not merely note that it was called.
             panel->SetSizeDelta(panel->sizeDelta());
             panel->node().SetLocalPosition(panel->node().localPosition());
             panel->node().SetActive(true);
             canvas->SetMatchWidthOrHeight(canvas->matchWidthOrHeight());
         }},
        {"positions read", [this] { (void)Placements(scene); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        // False means the layout was reused. The helper still compares the reused places with new
        // ones, so reuse alone is not enough to pass.
        EXPECT_FALSE(LaidOutAsFromScratch());
    }
}

// Frames: a tween that moves an element is laid out in every frame it runs, before the frame is drawn;
// still frames reuse the last layout.
TEST(LayoutFrames, TweenedFramesAreLaidOutAndStillOnesAreNot) {
    Engine eng(EngineConfig{});
    // Adds the input step, which may run a layout of its own inside eng.Frame; the bound at the
    // end allows for it.
    InstallInterfaceInput(eng);
    Scene& scene = eng.scene();
    scene.root().CreateChild("Main Camera").Add<Camera>();
    Node& canvas = scene.root().CreateChild("Canvas");
    canvas.Add<Canvas>();
    RectTransform& tip = Element(canvas, "Tip", {0.5f, 0.5f}, {0, 0});
    // One frame as a window runs it: the engine's frame, then the layout the drawing makes.
    auto frame = [&] {
        // The return value tells only of the drawing's layout; one made inside the engine's frame
        // shows up in layoutsRun alone.
        eng.Frame(1.0f / 60);
        return LayoutInterface(scene, eng.screenSize());
    };
    frame();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(frame()) << "still frame " << i;

    eng.tweens.Move(tip.node(), {1, 0, 0}, 0.1f);
    // Taken before the first tweened frame, so that only layouts from here on are counted.
    std::uint64_t before = scene.layoutsRun;
    int frames = 0;
    // The count is read before a frame runs, so the frame that finishes the tween is still inside
    // the loop and must be laid out as well.
    while (eng.tweens.activeCount() > 0) {
        EXPECT_TRUE(frame()) << "tweened frame " << frames;
        ++frames;
    }
    // 0.1 seconds at 60 frames a second take at least 6 frames; fewer would mean that the loop
    // above checked too little.
    EXPECT_GE(frames, 6);
    EXPECT_NEAR(tip.node().position().x, 1, 1e-4f);
    // The move became the element's anchored position, in canvas units, as the layout turns moves.
    EXPECT_GT(tip.anchoredPosition().x, 0);
    EXPECT_FALSE(frame());
    EXPECT_FALSE(frame());
    // At most the input step's layout and the drawing's in each tweened frame.
    EXPECT_LE(scene.layoutsRun - before, static_cast<std::uint64_t>(2 * frames + 1));
}

}  // namespace
}  // namespace engine
