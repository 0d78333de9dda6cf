// A picture in memory that repaints only what changed is, after every frame of every kind of animation,
// the picture drawn whole; a still frame repaints nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture.h"
#include "engine/scene/ui.h"
#include "support/two_pictures.h"

namespace engine {
namespace {

// Animates small scenes and compares two pictures after each frame: one that repaints only the
// changed parts and one drawn whole. A step is a frame of the engine, which advances the tweens,
// and then a draw, which returns how many pixels differ, so zero is the pass. The cases of the
// long test share one scene and keep the changes made before them. The later tests also check how
// many pixels were repainted, so that repainting everything cannot pass.
constexpr Vec2 kScreen{240, 320};
constexpr float kFrame = 1.0f / 60;

// Makes an 8 by 8 chequered texture in which only the red channel differs between squares, 40
// against the given shade. Each call returns a new object that callers cannot alter, so a changed
// picture is a new texture rather than new pixels in the old one.
std::shared_ptr<const Texture2D> Checks(uint8_t shade) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (uint8_t c : {uint8_t((x + y) % 2 ? shade : 40), uint8_t(200), uint8_t(90), uint8_t(255)})
                rgba.push_back(c);
    return std::make_shared<Texture2D>(8, 8, std::move(rgba));
}

// Overlapping world sprites and a world text under an interface of a label, a bar, a dial and a
// picture: every animation below passes over or under something else.
class KeptPictureTest : public ::testing::Test {
  protected:
    KeptPictureTest() : eng(EngineConfig{}), pictures(kScreen) {
        eng.scene().root().CreateChild("Main Camera").Add<Camera>().background = {0.2f, 0.25f, 0.3f, 1};
        for (int i = 0; i < 3; ++i) {
            Node& n = eng.scene().root().CreateChild("tile");
            // Tiles stand at x -2, 0 and 2 but are 2.6 wide, so neighbours overlap by 0.6 and a
            // change in one touches the next.
            n.SetLocalPosition({-2.0f + 2.0f * static_cast<float>(i), 0.5f * static_cast<float>(i), 0});
            auto& s = n.Add<SpriteRenderer>();
            s.sprite = i == 1 ? "hex_cell" : "hex_tile";
            s.size = {2.6f, 2.3f};
            s.color = {0.3f + 0.3f * static_cast<float>(i), 0.6f, 0.8f, 1};
            s.sorting.order = i;
            tiles.push_back(&s);
        }
        Node& numberNode = eng.scene().root().CreateChild("number");
        number = &numberNode.Add<TextMesh>();
        number->text = "7";
        number->characterSize = 1.2f;
        number->sorting.order = 5;
        Node& canvas = eng.scene().root().CreateChild("Canvas");
        canvas.Add<Canvas>().SetReferenceResolution(kScreen);
        label = &Ui(canvas, "label", {0, 120}, {200, 40}).Add<UiText>();
        label->text = "120";
        label->fontSize = 30;
        bar = &Ui(canvas, "bar", {0, -100}, {180, 16}).Add<Image>();
        bar->color = {0.9f, 0.5f, 0.2f, 1};
        bar->fill = FillMethod::Horizontal;
        dial = &Ui(canvas, "dial", {-70, -50}, {60, 60}).Add<Image>();
        dial->sprite = "ring";
        dial->fill = FillMethod::Radial360;
        picture = &Ui(canvas, "picture", {70, -50}, {64, 40}).Add<Image>();
        picture->texture = Checks(250);
    }
    // The slot's ring of dashes, 192 pixels wide, under the tiles.
    Node& Spinner() {
        Node& n = eng.scene().root().CreateChild("spinner");
        auto& s = n.Add<SpriteRenderer>();
        s.sprite = "spinner";
        s.size = {12, 12};
        s.color = {0.5f, 0.5f, 0.5f, 0.8f};
        s.sorting.order = -1;
        return n;
    }
    static Node& Ui(Node& canvas, const char* name, Vec2 at, Vec2 size) {
        Node& n = canvas.CreateChild(name);
        auto& rt = n.Add<RectTransform>();
        rt.SetAnchoredPosition(at);
        rt.SetSizeDelta(size);
        return n;
    }
    // One frame; the pixels in which the kept picture differs from the whole one.
    int64_t Frame() {
        eng.Frame(kFrame);
        return pictures.Draw(eng.scene());
    }

    Engine eng;
    TwoPictures pictures;
    // The scene owns these components; the pointers hold only while their nodes are in it, so a
    // case may hide a tile but must not destroy it.
    std::vector<SpriteRenderer*> tiles;
    TextMesh* number = nullptr;
    UiText* label = nullptr;
    Image* bar = nullptr;
    Image* dial = nullptr;
    Image* picture = nullptr;
    std::vector<Node*> grown;
};

TEST_F(KeptPictureTest, EveryFrameOfEveryAnimationIsThePictureDrawnWhole) {
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a move across the others",
         [this] {
             eng.tweens.Move(tiles[0]->node(), {3, -1, 0}, 1);
         }},
        {"a fade", [this] { eng.tweens.Fade(*tiles[1], 0.2f, 1); }},
        {"a tint",
         [this] {
             eng.tweens.Color(*tiles[2], {1, 0.2f, 0.2f, 1}, 1);
         }},
        {"a turn", [this] { eng.tweens.LocalRotate(tiles[1]->node(), 200, 1); }},
        {"a ring of dashes turning under the others",
         [this] { eng.tweens.LocalRotate(Spinner(), 37.5f, 1); }},
        {"a mirror and a growth",
         [this] {
             // The negative width makes the tile shrink through zero and open again mirrored.
             eng.tweens.Scale(tiles[0]->node(), {-1.7f, 1.7f}, 1);
         }},
        {"a shrink to nothing",
         [this] {
             eng.tweens.Scale(tiles[2]->node(), {0.01f, 0.01f}, 1);
         }},
        {"a counting label",
         [this] {
             eng.tweens.Value([this] { return std::stoi(label->text); },
                              [this](int v) { label->text = std::to_string(v); }, 4000, 1);
         }},
        {"a growing number",
         [this] {
             eng.tweens.Scale(number->node(), {2.2f, 2.2f}, 1);
         }},
        {"a bar that empties",
         [this] {
             eng.tweens.Value([this] { return bar->fillAmount; }, [this](float v) { bar->fillAmount = v; },
                              0.05f, 1);
         }},
        {"a dial that sweeps",
         [this] {
             // The tween starts from the current value, so the dial is emptied first to sweep the
             // full circle.
             dial->fillAmount = 0;
             eng.tweens.Value([this] { return dial->fillAmount; }, [this](float v) { dial->fillAmount = v; },
                              1, 1);
         }},
        {"a tile that goes behind and comes back",
         [this] {
             // The value runs from the tile's order, 2, to 30; an even whole part puts it in front
             // with order 3, an odd one behind with -1. At 2.5 it is in front, at 3.2 behind.
             eng.tweens.Value([this] { return static_cast<float>(tiles[2]->sorting.order); },
                              [this](float v) { tiles[2]->sorting.order = static_cast<int>(v) % 2 ? -1 : 3; },
                              30, 1);
         }},
        {"tiles that blink",
         [this] {
             eng.tweens.Value(
                 [] { return 0.0f; },
                 [this](float v) {
                     // One value picks both the tile and its state: at 0.25 it is tile 7 % 3 = 1
                     // and 15 % 2 = 1, shown; at the end, 1.0, it is tile 0 and hidden.
                     tiles[static_cast<size_t>(v * 30) % 3]->node().SetActive(static_cast<int>(v * 60) % 2);
                 },
                 1, 1);
         }},
        // More new sizes than a frame may rasterise: the nearest sizes stand in, and are replaced in the
        // frames after, while nothing moves.
        {"twenty pictures that jump to new sizes at once",
         [this] {
             for (int i = 0; i < 20; ++i) {
                 Node& n = eng.scene().root().CreateChild("grown");
                 n.SetLocalPosition({-6.0f + 0.6f * static_cast<float>(i), -3, 0});
                 auto& s = n.Add<SpriteRenderer>();
                 s.sprite = "hex_cell";
                 s.size = {1, 1};
                 grown.push_back(&n);
             }
             // Draws the pictures at their first size, so the scales set next are a jump and not
             // where they began.
             Frame();
             // The scales run from 1.5 to 4.35 in steps of 0.15, so twenty different sizes are
             // asked for in one frame.
             for (size_t i = 0; i < grown.size(); ++i)
                 grown[i]->SetLocalScale(Vec2{1.5f, 1.5f} * (1 + 0.1f * static_cast<float>(i)));
         }},
        {"a picture that changes",
         [this] {
             eng.tweens.Value([] { return 0.0f; },
                              [this](float v) { picture->texture = Checks(static_cast<uint8_t>(v * 250)); },
                              1, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene left by the case before must already match, so a difference found later
        // belongs to this case.
        ASSERT_EQ(Frame(), 0);
        c.start();
        // 75 frames are 1.25 s: the whole second of the tween, and then some still frames, where
        // leftovers of the movement would show.
        for (int frame = 0; frame < 75; ++frame) {
            int64_t differing = Frame();
            if (differing) {
                std::string stem = ::testing::TempDir() + "kept_picture";
                pictures.Save(stem);
                FAIL() << "frame " << frame << ": " << differing << " pixels differ (" << stem << ".*.png)";
            }
        }
        // The blinking case ends with a tile hidden; later cases need all three.
        for (SpriteRenderer* tile : tiles)
            tile->node().SetActive(true);
    }
}

TEST_F(KeptPictureTest, AStillFrameRepaintsNothingAndAMoveOnlyItsPath) {
    Frame();
    EXPECT_EQ(pictures.repainted(), kScreen.x * kScreen.y) << "the first frame";
    Frame();
    EXPECT_EQ(pictures.repainted(), 0) << "a still frame: every tint was baked in the first";
    Frame();
    EXPECT_EQ(pictures.repainted(), 0) << "a still frame";
    tiles[0]->node().SetLocalPosition({-1.9f, 0, 0});
    EXPECT_EQ(Frame(), 0);
    EXPECT_GT(pictures.repainted(), 0);
    // A quarter is 19200 of the screen's 76800 pixels; a tile is about 42 by 37 pixels, so its old
    // and new places fit well below that.
    EXPECT_LT(pictures.repainted(), kScreen.x * kScreen.y / 4) << "a tile that moved a little";
}

// A turning ring is drawn in pieces about its hole: a degree's turn repaints about its dashes, not the
// middle of it nor its box's corners, and repaints them right.
TEST(KeptPictureRing, ATurningRingRepaintsAboutItsDashesNotItsHole) {
    constexpr Vec2 kSize{600, 600};
    // The ring's box in pixels: 16 units at 30 pixels each. That is the scale of the other scene,
    // 16 pixels a unit on a screen 320 high, grown to a screen 600 high.
    constexpr int64_t kBox = 480 * 480;
    Engine eng(EngineConfig{});
    eng.scene().root().CreateChild("Main Camera").Add<Camera>().background = {0.2f, 0.25f, 0.3f, 1};
    Node& ring = eng.scene().root().CreateChild("spinner");
    auto& sprite = ring.Add<SpriteRenderer>();
    sprite.sprite = "spinner";
    sprite.size = {16, 16};
    sprite.color = {0.5f, 0.5f, 0.5f, 0.8f};
    ring.SetLocalRotation(-1);
    TwoPictures pictures(kSize);
    for (int i = 0; i < 3; ++i) {
        eng.Frame(kFrame);
        ASSERT_EQ(pictures.Draw(eng.scene()), 0);
    }
    for (float degrees : {-2.0f, -3.0f, -1.5f}) {
        ring.SetLocalRotation(degrees);
        eng.Frame(kFrame);
        EXPECT_EQ(pictures.Draw(eng.scene()), 0);
        EXPECT_GT(pictures.repainted(), 0);
        // Three quarters is 172800 pixels of 230400, so repainting the whole box would fail.
        EXPECT_LT(pictures.repainted(), kBox * 3 / 4) << "turned to " << degrees;
    }
}

}  // namespace
}  // namespace engine
