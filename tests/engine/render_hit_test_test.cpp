// Hit-testing of interface buttons, and taps turned into clicks.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"

namespace engine {
namespace {

// Builds two overlapping buttons and checks which one a screen point reaches, then sends touches
// through the engine to see when a press and release become a click. Interface puts the same nodes
// into whichever scene it is given. HitTest asks HitTestButton directly after a layout, while
// ClickTest installs the input step and lets whole frames do the work. In both, items later in the
// tree cover earlier ones.
constexpr Vec2 kScreen{720, 1280};

// Builds the same small interface in any scene: two overlapping buttons, a later one on top.
struct Interface {
    explicit Interface(Scene& scene) {
        scene.root().CreateChild("Main Camera").Add<Camera>();
        canvas = &scene.root().CreateChild("Canvas");
        canvas->Add<Canvas>();
        below = &AddButton(*canvas, "Below", {0, 0});
        groupNode = &canvas->CreateChild("Group");
        auto& groupRect = groupNode->Add<RectTransform>();
        // Anchors at opposite corners and a zero size delta make the group fill the canvas, so the
        // offset of "Above" is measured from the same centre as that of "Below".
        groupRect.SetAnchorMin({0, 0});
        groupRect.SetAnchorMax({1, 1});
        groupRect.SetSizeDelta({0, 0});
        group = &groupNode->Add<CanvasGroup>();
        // "Above" spans x from 310 to 610 and "Below" from 210 to 510, both y from 590 to 690.
        // They share 310 to 510, and being later in the tree "Above" wins there.
        above = &AddButton(*groupNode, "Above", {100, 0});
    }

    static Node& AddButton(Node& parent, const char* name, Vec2 at) {
        Node& n = parent.CreateChild(name);
        auto& rt = n.Add<RectTransform>();
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta({300, 100});
        n.Add<Image>();
        n.Add<Button>();
        return n;
    }

    // Pointers into the scene; this struct owns nothing and may go away while the nodes live on.
    Node* canvas;
    Node* groupNode;
    CanvasGroup* group;
    Node* below;
    Node* above;
};

// Screen points: the canvas is 720 x 1280 pixels centred on the screen.
constexpr Vec2 kOnlyBelow{360 - 120, 640};
constexpr Vec2 kOverlap{360 + 50, 640};
constexpr Vec2 kOnlyAbove{360 + 220, 640};
constexpr Vec2 kNowhere{360, 640 + 300};

class HitTest : public ::testing::Test {
  protected:
    HitTest() : scene("Hit", nullptr), ui(scene) {}
    Node* Hit(Vec2 point) {
        // The hit test goes by the places the layout leaves, so it needs a new one after a test
        // has changed the interface.
        LayoutInterface(scene, kScreen);
        return HitTestButton(scene, point, kScreen);
    }
    Scene scene;
    Interface ui;
};

TEST_F(HitTest, TopmostButtonUnderThePointWins) {
    EXPECT_EQ(Hit(kOnlyBelow), ui.below);
    EXPECT_EQ(Hit(kOverlap), ui.above);
    EXPECT_EQ(Hit(kOnlyAbove), ui.above);
    EXPECT_EQ(Hit(kNowhere), nullptr);
}

TEST_F(HitTest, GroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    ui.group->blocksRaycasts = false;
    EXPECT_EQ(Hit(kOverlap), ui.below);
    // The group's button is passed over altogether, even where nothing lies beneath it.
    EXPECT_EQ(Hit(kOnlyAbove), nullptr);
}

TEST_F(HitTest, NonInteractableGroupStillCoversWhatIsBelow) {
    ui.group->interactable = false;
    // Null and not "Below": the button still catches the point but cannot be pressed, so the tap
    // ends there.
    EXPECT_EQ(Hit(kOverlap), nullptr);
    EXPECT_EQ(Hit(kOnlyAbove), nullptr);
    EXPECT_EQ(Hit(kOnlyBelow), ui.below);
}

TEST_F(HitTest, NonInteractableButtonIsNotPressed) {
    ui.above->Get<Button>()->interactable = false;
    EXPECT_EQ(Hit(kOverlap), nullptr);
    EXPECT_EQ(Hit(kOnlyBelow), ui.below);
}

TEST_F(HitTest, HiddenButtonIsIgnored) {
    ui.above->SetActive(false);
    EXPECT_EQ(Hit(kOverlap), ui.below);
}

TEST_F(HitTest, ImageChildPressesItsButtonAndAPanelOnTopBlocks) {
    // The icon has no Button of its own, so the hit has to climb to the parent that has one.
    Node& icon = ui.above->CreateChild("Icon");
    icon.Add<RectTransform>().SetSizeDelta({40, 40});
    icon.Add<Image>();
    EXPECT_EQ(Hit({360 + 100, 640}), ui.above);

    // Added last to the canvas, the panel lies over both buttons, covering y from 440 to 840. It
    // belongs to no button, so a tap it catches reaches none.
    Node& panel = ui.canvas->CreateChild("Panel");
    panel.Add<RectTransform>().SetSizeDelta({720, 400});
    Image& cover = panel.Add<Image>();
    cover.color.a = 0;  // invisible, still catches the tap
    EXPECT_EQ(Hit(kOverlap), nullptr);
    cover.raycastTarget = false;
    EXPECT_EQ(Hit(kOverlap), ui.above);
}

TEST_F(HitTest, RotatedButtonIsHitInsideItsOwnRectangle) {
    ui.above->SetActive(false);
    ui.below->SetLocalRotation(90);  // now 100 wide and 300 tall
    // After the turn the button covers x from 310 to 410 and y from 490 to 790. Unturned it would
    // give the opposite answer for both points, ending at y 690 and starting at x 210.
    EXPECT_EQ(Hit({360, 640 + 140}), ui.below);
    EXPECT_EQ(Hit({360 - 140, 640}), nullptr);
}

// Taps through the engine's input step.
class ClickTest : public ::testing::Test {
  protected:
    // The engine is declared before ui and so is built first; ui needs its scene.
    ClickTest() : engine(EngineConfig{}), ui(engine.scene()) {
        InstallInterfaceInput(engine);
        ui.below->Get<Button>()->AddListener([this] { ++belowClicks; });
        ui.above->Get<Button>()->AddListener([this] { ++aboveClicks; });
    }
    void Frame() { engine.Frame(1 / 60.f); }

    Engine engine;
    Interface ui;
    int belowClicks = 0;
    int aboveClicks = 0;
};

TEST_F(ClickTest, ClickWhenTheTouchBeganAndEndedOnTheSameButton) {
    engine.input.PointerDown(0, kOnlyAbove);
    Frame();
    // The finger slides to where both buttons lie, but "Above" is still the topmost there, so
    // press and release agree on it.
    engine.input.PointerMove(0, kOverlap);
    Frame();
    EXPECT_EQ(aboveClicks, 0);
    engine.input.PointerUp(0, kOverlap);
    Frame();
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ClickTest, NoClickWhenTheTouchEndsElsewhere) {
    engine.input.PointerDown(0, kOnlyAbove);
    Frame();
    engine.input.PointerUp(0, kOnlyBelow);
    Frame();
    // The second touch starts on no button at all, so releasing it over one must not click either.
    engine.input.PointerDown(1, kNowhere);
    Frame();
    engine.input.PointerUp(1, kOnlyBelow);
    Frame();
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ClickTest, QuickTapBetweenTwoFramesClicks) {
    engine.input.PointerDown(0, kOnlyBelow);
    engine.input.PointerUp(0, kOnlyBelow);
    // Press and release both arrive before this frame, so neither may overwrite the other. The
    // second frame shows that the tap is counted once only.
    Frame();
    Frame();
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ClickTest, ButtonMadeNonInteractableWhileHeldDoesNotClick) {
    engine.input.PointerDown(0, kOnlyBelow);
    Frame();
    // The press was valid, so the state of the button has to be looked at again on release.
    ui.below->Get<Button>()->interactable = false;
    engine.input.PointerUp(0, kOnlyBelow);
    Frame();
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(ClickTest, ButtonDestroyedWhileHeldIsForgotten) {
    engine.input.PointerDown(0, kOnlyBelow);
    Frame();
    ui.below->Destroy();
    // Lets the engine remove the destroyed button while the finger is still down.
    Frame();
    // A new button in the same place is not clicked by the old press.
    Node& again = Interface::AddButton(*ui.canvas, "Again", {0, 0});
    int againClicks = 0;
    again.Get<Button>()->AddListener([&] { ++againClicks; });
    engine.input.PointerUp(0, kOnlyBelow);
    Frame();
    EXPECT_EQ(againClicks, 0);
}

TEST_F(ClickTest, ClickThatLoadsAnotherSceneEndsTheFrameCleanly) {
    // Runs after the fixture's own listener on the same button, so the first click both counts and
    // replaces the scene while that click is still being handled.
    ui.below->Get<Button>()->AddListener([this] {
        Interface next(engine.LoadScene("Next"));
        // Captures the fixture and not next, which is gone when this listener returns; the new
        // button lives on in the new scene.
        next.below->Get<Button>()->AddListener([this] { ++belowClicks; });
    });
    engine.input.PointerDown(0, kOnlyBelow);
    engine.input.PointerDown(1, kOnlyBelow);
    Frame();
    engine.input.PointerUp(0, kOnlyBelow);
    engine.input.PointerUp(1, kOnlyBelow);
    Frame();
    EXPECT_EQ(belowClicks, 1);  // finger 1 pressed the old scene's button, which is gone
    // A new press on the new scene's button does count, so input goes on working after the change.
    // From the load on, ui's pointers refer to the old scene and are not used.
    engine.input.PointerDown(2, kOnlyBelow);
    Frame();
    engine.input.PointerUp(2, kOnlyBelow);
    Frame();
    EXPECT_EQ(belowClicks, 2);
}

}  // namespace
}  // namespace engine
