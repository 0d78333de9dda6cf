// The frame's draw list: order by layer, order and tree, canvas groups, fading and pixel placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Builds small scenes, lays them out and turns them into a DrawList, then checks which items come
// out, in what order and with what values. The fixture's helpers give a drawable and its sprite
// the same name, so a list of names is enough to check order and omission. Placement tests look at
// the items themselves, in screen pixels. The layout has to run before the list is built, since
// the items take their places from the nodes.
constexpr Vec2 kScreen{720, 1280};

class DrawListTest : public ::testing::Test {
  protected:
    DrawListTest() : scene("Draw", nullptr) {
        // Layers draw in the order of this list, so what is on "background" comes first and what
        // is on "UI" last, whatever the orders within them.
        scene.sortingLayers = {"background", "Default", "UI"};
        scene.root().CreateChild("Main Camera").Add<Camera>();
    }

    SpriteRenderer& Sprite(Node& parent, const std::string& name, const char* layer, int order) {
        auto& s = parent.CreateChild(name).Add<SpriteRenderer>();
        s.sprite = name;
        s.sorting = {layer, order};
        return s;
    }
    Node& Canvas(const char* layer = "UI", int order = 0) {
        Node& n = scene.root().CreateChild("Canvas");
        // Inside this class the plain name Canvas means the helper method, so the component has to
        // be written with its namespace.
        n.Add<engine::Canvas>().sorting = {layer, order};
        return n;
    }
    Image& UiImage(Node& parent, const std::string& sprite) {
        Node& n = parent.CreateChild(sprite);
        n.Add<RectTransform>();
        auto& image = n.Add<Image>();
        image.sprite = sprite;
        return image;
    }
    // Lays out, builds and returns the names from back to front. The list stays filled, so a test
    // can go on to inspect the items; the next call replaces them.
    std::vector<std::string> Drawn() {
        LayoutInterface(scene, kScreen);
        list.Build(scene, kScreen);
        std::vector<std::string> names;
        for (const DrawItem& item : list.items())
            names.emplace_back(item.name);
        return names;
    }

    Scene scene;
    DrawList list;
};

using Names = std::vector<std::string>;

TEST_F(DrawListTest, WorldDrawablesSortByLayerThenOrderThenTreeOrder) {
    Node& root = scene.root();
    Sprite(root, "default0", "Default", 0);
    Sprite(root, "back5", "background", 5);
    Node& group = root.CreateChild("Group");
    Sprite(group, "default-1", "Default", -1);
    Sprite(group, "default0b", "Default", 0);
    Sprite(root, "back0", "background", 0);
    // A layer that is not in the list sorts before the first one, and its order of 99 does not
    // lift it.
    Sprite(root, "unknown", "NoSuchLayer", 99);
    // "default0" and "default0b" tie on layer and order, so their place in the tree decides.
    // "default-1" comes before both although it sits in a group added later: a plain parent node
    // does not hold its children together.
    EXPECT_EQ(Drawn(), (Names{"unknown", "back0", "back5", "default-1", "default0", "default0b"}));
}

// The canvas takes one place among the world sprites, by its own layer and order: between -1 and 1
// here. Within it the items follow the tree, a parent before its children, so "onPanel" comes
// before "last".
TEST_F(DrawListTest, CanvasDrawsAsOneGroupAtItsOwnPlace) {
    Node& canvas = Canvas("UI", 0);
    UiImage(canvas, "first");
    Node& panel = UiImage(canvas, "panel").node();
    UiImage(panel, "onPanel");
    UiImage(canvas, "last");
    Sprite(scene.root(), "overUi", "UI", 1);
    Sprite(scene.root(), "underUi", "UI", -1);
    Sprite(scene.root(), "board", "Default", 0);
    EXPECT_EQ(Drawn(), (Names{"board", "underUi", "first", "panel", "onPanel", "last", "overUi"}));
}

TEST_F(DrawListTest, HiddenAndInvisibleThingsAreLeftOut) {
    Sprite(scene.root(), "shown", "Default", 0);
    Sprite(scene.root(), "clear", "Default", 0).color.a = 0;
    Sprite(scene.root(), "notVisible", "Default", 0).visible = false;
    Sprite(scene.root(), "inactive", "Default", 0).node().SetActive(false);
    // The sprite is active itself; it is its parent that hides it.
    Node& off = scene.root().CreateChild("Off");
    off.SetActive(false);
    Sprite(off, "underInactive", "Default", 0);
    // A scale of 0 in one direction leaves no area to paint, although the other direction is still
    // 1.
    Sprite(scene.root(), "zeroSize", "Default", 0).node().SetLocalScale({0, 1});
    auto& text = scene.root().CreateChild("Label").Add<TextMesh>();
    text.text = "";
    Node& canvas = Canvas();
    Image& empty = UiImage(canvas, "emptyFill");
    empty.fill = FillMethod::Horizontal;
    // The image is visible and has a size, but with nothing filled there is nothing to draw.
    empty.fillAmount = 0;
    EXPECT_EQ(Drawn(), (Names{"shown"}));
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Node& canvas = Canvas();
    Node& outer = canvas.CreateChild("Outer");
    outer.Add<CanvasGroup>().alpha = 0.5f;
    UiImage(outer, "half").color.a = 1;
    Node& inner = outer.CreateChild("Inner");
    inner.Add<CanvasGroup>().alpha = 0.5f;
    UiImage(inner, "quarter").color.a = 0.8f;
    Node& gone = canvas.CreateChild("Gone");
    gone.Add<CanvasGroup>().alpha = 0;
    UiImage(gone, "invisible");

    Names names = Drawn();
    ASSERT_EQ(names, (Names{"half", "quarter"}));
    EXPECT_FLOAT_EQ(list.items()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.items()[1].color.a, 0.2f);
}

TEST_F(DrawListTest, TurnsThatCancelOutDrawUpright) {
    // A piece turned six times one way with its cells turned back: rounding leaves dust, not a turn.
    Node& piece = scene.root().CreateChild("Piece");
    Sprite(piece, "cell", "Default", 0);
    Sprite(piece, "strip", "Default", 1).node().SetLocalRotation(30);
    // A round turns the piece by -60.0001 degrees and its two children by the same amount back. In
    // exact arithmetic the sums cancel; in floats a tiny remainder may stay.
    for (int i = 0; i < 6; ++i) {
        piece.SetLocalRotation(piece.localRotation() - 60.0001f);
        for (size_t c = 0; c < 2; ++c)
            piece.child(c)->SetLocalRotation(piece.child(c)->localRotation() + 60.0001f);
    }
    Drawn();
    ASSERT_EQ(list.items().size(), 2u);
    // Compared exactly, because the dust has to be dropped and not merely be small. The strip's
    // real turn of 30 degrees below must survive the same treatment.
    EXPECT_EQ(list.items()[0].rotation, 0.0f);
    EXPECT_NEAR(list.items()[1].rotation, 30.0f, 1e-3);
}

TEST_F(DrawListTest, WorldSpritePlacedInScreenPixels) {
    // 720 x 1280 with orthographic size 10: 64 pixels per unit, origin at the screen centre.
    Node& parent = scene.root().CreateChild("Parent");
    parent.SetLocalScale({2, 2});
    SpriteRenderer& s = Sprite(parent, "tile", "Default", 0);
    // The parent's scale of 2 doubles both size and offset. The size becomes 4 by 2 units, or 256
    // by 128 pixels, and the offset (0.5, 1) becomes (1, 2) units, or (64, 128) pixels from the
    // centre of the screen.
    s.size = {2, 1};
    s.node().SetLocalPosition(Vec3(0.5f, 1));
    s.node().SetLocalRotation(30);
    s.color = {1, 0, 0, 1};
    Drawn();
    ASSERT_EQ(list.items().size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.kind, DrawKind::Sprite);
    EXPECT_NEAR(item.centre.x, 360 + 64, 1e-3);
    EXPECT_NEAR(item.centre.y, 640 + 128, 1e-3);
    EXPECT_NEAR(item.size.x, 256, 1e-3);
    EXPECT_NEAR(item.size.y, 128, 1e-3);
    EXPECT_NEAR(item.rotation, 30, 1e-3);
    EXPECT_FALSE(item.flipX);
    EXPECT_EQ(item.color, (Color{1, 0, 0, 1}));
}

TEST_F(DrawListTest, InterfaceItemsUseTheirRectangleCentreAndCanvasScale) {
    Node& canvas = Canvas();
    canvas.Get<engine::Canvas>()->SetMatchWidthOrHeight(1);
    Image& image = UiImage(canvas, "badge");
    auto* rt = image.node().Get<RectTransform>();
    // With the pivot in the lower left corner, that corner sits at the screen centre (540, 900)
    // and the rectangle's centre half its size further: 540 + 50 * 1.40625 is about 610.3.
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({100, 40});
    image.cornerRadius = 10;
    // Image and text share one node and give two items, the box first so that the text lies on top
    // of it.
    auto& label = image.node().Add<UiText>();
    label.text = "Play";
    label.fontSize = 36;
    label.align = TextAlign::Left;

    // 1080 x 1800 matching the height: 1.40625 pixels per canvas unit.
    LayoutInterface(scene, {1080, 1800});
    // Drawn() is tied to kScreen, so this test makes the two calls itself; both must be given the
    // same screen size.
    list.Build(scene, {1080, 1800});
    ASSERT_EQ(list.items().size(), 2u);
    const DrawItem& box = list.items()[0];
    const DrawItem& text = list.items()[1];
    float k = 1.40625f;
    EXPECT_NEAR(box.centre.x, 540 + 50 * k, 1e-2);
    EXPECT_NEAR(box.centre.y, 900 + 20 * k, 1e-2);
    EXPECT_NEAR(box.size.x, 100 * k, 1e-2);
    EXPECT_NEAR(box.cornerRadius, 10 * k, 1e-3);
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.name, "Play");
    EXPECT_NEAR(text.fontSize, 36 * k, 1e-3);
    EXPECT_EQ(text.align, TextAlign::Left);
    // Left alignment travels in the item's align field and does not shift its centre, which stays
    // that of the rectangle.
    EXPECT_NEAR(text.centre.x, box.centre.x, 1e-3);
}

TEST_F(DrawListTest, PlainImageIsARectangleAndMirroringIsKept) {
    Node& canvas = Canvas();
    Image& plain = UiImage(canvas, "");
    // A negative x scale must reach the item as flipX, so that the mirroring is not lost when the
    // size is worked out.
    plain.node().SetLocalScale({-1, 1});
    Drawn();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].kind, DrawKind::Rect);
    EXPECT_TRUE(list.items()[0].flipX);
}

}  // namespace
}  // namespace engine
