// Interface layout: canvas scaling onto the camera view and anchored rectangles.
#include <gtest/gtest.h>

#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui.h"

namespace engine {
namespace {

// Builds a small scene of a camera and a canvas, hangs anchored elements under the canvas and lets
// LayoutInterface place them for a given screen size. The checks then read sizes in canvas units
// through RectSize and positions from the nodes: local ones in canvas units, world ones after the
// canvas scale. A change to an element, a node or the canvas is checked only after a further
// LayoutInterface call.
constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() : scene("Layout", nullptr) {
        cameraNode = &scene.root().CreateChild("Main Camera");
        camera = &cameraNode->Add<Camera>();
        canvasNode = &scene.root().CreateChild("Canvas");
        canvas = &canvasNode->Add<Canvas>();
    }

    // An element's size is its anchor span times the parent's size, plus sizeDelta, so with equal
    // anchors sizeDelta is the plain size.
    RectTransform& Element(Node& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                           Vec2 anchoredPosition, Vec2 sizeDelta) {
        Node& n = parent.CreateChild(name);
        auto& rt = n.Add<RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(anchoredPosition);
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }

    Scene scene;
    Node* cameraNode;
    Camera* camera;
    Node* canvasNode;
    Canvas* canvas;
};

struct ScalerCase {
    Vec2 screen;
    float match;
    Vec2 canvasSize;  // the screen in canvas units
};

class ScalerTest : public LayoutTest, public ::testing::WithParamInterface<ScalerCase> {};

// The canvas covers exactly the camera view, whatever the screen and match, and a corner-anchored
// element sits in that corner of the view.
TEST_P(ScalerTest, CanvasCoversTheCameraView) {
    const ScalerCase& c = GetParam();
    canvas->SetMatchWidthOrHeight(c.match);
    // Off the origin, so a canvas that did not follow the camera would fail the position checks.
    cameraNode->SetLocalPosition(Vec3(3, -2));
    camera->orthographicSize = 10;
    RectTransform& corner = Element(*canvasNode, "TopRight", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
    RectTransform& centre =
        Element(*canvasNode, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});

    LayoutInterface(scene, c.screen);

    // The view is 20 world units high, twice orthographicSize. A 1080 x 1800 screen makes it 12
    // wide, so halfWidth is 6 and the corner lies at (9, 8).
    float halfWidth = 10 * c.screen.x / c.screen.y;
    float unitsPerCanvasUnit = 20 / c.canvasSize.y;
    ExpectNear(canvasNode->position().xy(), {3, -2});
    // The scale is only about 0.016, so the default tolerance would let an error of some 6 percent
    // pass.
    ExpectNear(canvasNode->localScale(), {unitsPerCanvasUnit, unitsPerCanvasUnit}, 1e-6f);
    ExpectNear(corner.node().position().xy(), {3 + halfWidth, 8});
    ExpectNear(centre.node().position().xy(), {3, -2});
    ExpectNear(RectSize(corner.node()), {100, 50});
}

// Match 0 keeps the canvas 720 wide and match 1 keeps it 1280 high. For 1080 x 1800 that gives a
// height of 1800 * 720 / 1080 = 1200, or a width of 1080 * 1280 / 1800 = 768.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(ScalerCase{{720, 1280}, 0, {720, 1280}},
                                           ScalerCase{{720, 1280}, 1, {720, 1280}},
                                           ScalerCase{{1080, 1800}, 0, {720, 1200}},
                                           ScalerCase{{1080, 1800}, 1, {768, 1280}}));

TEST_F(LayoutTest, StretchedElementFollowsParentEdgesAndPivot) {
    // Canvas is 720 x 1280 canvas units centred on the camera at the origin.
    RectTransform& panel = Element(*canvasNode, "Panel", {0, 0}, {1, 1}, {0, 0}, {20, 50}, {-40, -100});
    // Both anchors lie on the panel's top edge: the width spans the panel's 680, while the height
    // has no span and is sizeDelta's 80 alone.
    RectTransform& bar = Element(panel.node(), "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80});
    RectTransform& badge = Element(bar.node(), "Badge", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-30, 0}, {40, 40});

    LayoutInterface(scene, {720, 1280});

    ExpectNear(RectSize(panel.node()), {680, 1180});
    ExpectNear(panel.node().localPosition().xy(), {-360 + 20, -640 + 50});  // its pivot, the lower-left
    ExpectNear(RectSize(bar.node()), {680, 80});
    ExpectNear(bar.node().localPosition().xy(), {340, 1180 - 10});  // top centre of the panel, 10 down
    ExpectNear(RectSize(badge.node()), {40, 40});
    ExpectNear(badge.node().localPosition().xy(), {340 - 30, -80});  // bar's lower-right, from its pivot
    // World: canvas units times 20/1280 from the camera centre.
    float k = 20.0f / 1280;
    // The sums add up the pivots from the canvas centre: (310, 500) canvas units, which is about
    // (4.84, 7.81) in the world.
    ExpectNear(badge.node().position().xy(), {(-340 + 680 - 30) * k, (590 - 10 - 80) * k});
}

// A node without a RectTransform counts as a rectangle of no size at its own position. Even
// full-stretch anchors then span nothing, so sizeDelta is the whole size and the anchored position
// is the local position.
TEST_F(LayoutTest, ElementUnderAPlainNodeAnchorsToThatNode) {
    Node& holder = canvasNode->CreateChild("Holder");
    holder.SetLocalPosition(Vec3(100, 200));
    RectTransform& inside = Element(holder, "Inside", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 6}, {30, 40});

    LayoutInterface(scene, {720, 1280});

    ExpectNear(RectSize(inside.node()), {30, 40});
    ExpectNear(inside.node().localPosition().xy(), {5, 6});
    ExpectNear(RectSize(holder), {0, 0});
}

TEST_F(LayoutTest, NodeMovedByCodeKeepsItsPlaceAndFollowsItsAnchorsAfterwards) {
    RectTransform& tip =
        Element(*canvasNode, "Tip", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {200, 60});
    LayoutInterface(scene, {720, 1280});

    tip.node().SetPosition(Vec3(0, 2));  // world units, as a move tween would
    // The layout takes the moved node as the truth and works its anchored position out again,
    // instead of putting the node back. World y 2 is 128 canvas units above the centre, and the
    // top edge is at 640, hence -512.
    LayoutInterface(scene, {720, 1280});
    ExpectNear(tip.node().position().xy(), {0, 2});
    ExpectNear(tip.anchoredPosition(), {0, 2 * 64.0f - 640});

    // A taller canvas keeps the element at the same distance below the top edge.
    canvas->SetMatchWidthOrHeight(0);
    LayoutInterface(scene, {720, 1440});
    // The top edge is now at 720, so the element sits at 720 - 512 = 208.
    ExpectNear(tip.node().localPosition().xy(), {0, 720 + 2 * 64.0f - 640});
}

// The opposite direction to a moved node: here the anchored position changed, so the node has to
// follow it.
TEST_F(LayoutTest, AnchoredPositionChangesMoveTheNode) {
    RectTransform& item = Element(*canvasNode, "Item", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    LayoutInterface(scene, {720, 1280});
    item.SetAnchoredPosition({30, 40});
    LayoutInterface(scene, {720, 1280});
    ExpectNear(item.node().localPosition().xy(), {-360 + 30, -640 + 40});
}

}  // namespace
}  // namespace engine
