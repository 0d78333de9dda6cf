// Drawing only what changed: a frame that would show the last picture is skipped, an animated one never.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/scene/camera.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui.h"

namespace engine {
namespace {

constexpr Vec2 kScreen{240, 320};
constexpr float kFrame = 1.0f / 60;

class FrameSkipTest : public ::testing::Test {
  protected:
    FrameSkipTest() : eng(EngineConfig{}), backend(kScreen) {
        eng.scene().root().CreateChild("Main Camera").Add<Camera>();
        Node& node = eng.scene().root().CreateChild("panel");
        sprite = &node.Add<SpriteRenderer>();
        sprite->sprite = "panel";
        sprite->size = {4, 4};
        Node& canvas = eng.scene().root().CreateChild("Canvas");
        canvas.Add<Canvas>().SetReferenceResolution({240, 320});
        Node& label = canvas.CreateChild("Label");
        label.Add<RectTransform>().SetSizeDelta({200, 60});
        text = &label.Add<UiText>();
        text->text = "12";
        text->fontSize = 30;
    }
    // One engine frame, then the draw; whether it drew.
    bool Frame() {
        eng.Frame(kFrame);
        return backend.RenderScene(eng.scene(), true);
    }

    Engine eng;
    HeadlessBackend backend;
    SpriteRenderer* sprite = nullptr;
    UiText* text = nullptr;
};

TEST_F(FrameSkipTest, StillFramesAreSkippedAfterTheFirst) {
    EXPECT_TRUE(Frame());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Frame()) << "still frame " << i;
    EXPECT_TRUE(backend.RenderScene(eng.scene())) << "a forced frame draws anyway";
}

// Every kind of animation changes the draw list in every frame it runs, however little it moves.
TEST_F(FrameSkipTest, EveryFrameOfAnAnimationIsDrawn) {
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"a slow move",
         [this] {
             eng.tweens.Move(sprite->node(), {0.01f, 0, 0}, 1);
         }},
        {"a fade", [this] { eng.tweens.Fade(*sprite, 0.99f, 1); }},
        {"a tint",
         [this] {
             eng.tweens.Color(*sprite, {0.99f, 1, 1, 1}, 1);
         }},
        {"a turn", [this] { eng.tweens.LocalRotate(sprite->node(), 0.5f, 1); }},
        {"a counting text",
         [this] {
             eng.tweens
                 .Value([this] { return std::stoi(text->text); },
                        [this](int v) { text->text = std::to_string(v); }, 9000, 1)
                 ->SetEase(Ease::Linear);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame();
        c.start();
        Frame();  // the tween starts in the frame after it was made
        int frames = 0;
        while (eng.tweens.activeCount() > 0 && frames < 120) {
            EXPECT_TRUE(Frame()) << "animated frame " << frames << " was skipped";
            ++frames;
        }
        EXPECT_GT(frames, 50);
        EXPECT_FALSE(Frame()) << "the animation is over";
    }
}

TEST_F(FrameSkipTest, AFrameDrawnWithStandInSizesIsDrawnAgain) {
    // Growing many pictures at once goes over the frame's budget of new sizes.
    std::vector<Node*> grown;
    for (int i = 0; i < 20; ++i) {
        auto& s = eng.scene().root().CreateChild("grow").Add<SpriteRenderer>();
        s.sprite = "panel";
        s.size = {1, 1};
        grown.push_back(&s.node());
    }
    Frame();
    for (size_t i = 0; i < grown.size(); ++i)
        grown[i]->SetLocalScale(Vec2{2, 2} * (1 + 0.1f * static_cast<float>(i)));
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(backend.NeedsFrame());
    EXPECT_TRUE(Frame()) << "the stand-ins are replaced although nothing moved";
}

}  // namespace
}  // namespace engine
