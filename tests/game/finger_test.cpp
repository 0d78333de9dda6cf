// Real SDL finger events through the window back end (SDL's dummy video driver) drive the game as a
// phone's fingers do: a drag places the piece, a tap turns it, a second finger leaves a drag alone, and
// tool and dialog buttons take a finger.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/normal_grid_creater.h"
#include "engine/scene/camera.h"
#include "engine/sdl/backend.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/button_manager.h"

namespace {

class Fingers : public GameFixture {
  protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void StartBoard(GameMode mode) {
        engine::BackendOptions options;
        options.size = {720, 1280};
        options.sizeGiven = true;
        window = engine::CreateBackend(options);
        ASSERT_NE(window, nullptr);
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("TotalCoinCount", 500);
        StartMode(mode);
        Frames(30);
        grids = NormalGridCreater::instance();
        blocks = NormalBlockCreater::instance();
    }
    void TearDown() override {
        GameFixture::TearDown();
        window.reset();
    }
    // Each frame the window's events reach the engine first, as in the program's loop.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(window->PumpEvents(eng()));
            eng().Frame(kFrame);
        }
    }
    // A finger event at a world point; SDL gives fingers in fractions of the window, from the top-left.
    void Finger(Uint32 type, SDL_FingerID id, engine::Vec2 world) {
        auto* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
        engine::Vec2 screen = camera->WorldToScreen(world, eng().screenSize());
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = screen.x / eng().screenSize().x;
        e.tfinger.y = 1 - screen.y / eng().screenSize().y;
        SDL_PushEvent(&e);
        Frames(1);
    }
    void Drag(SDL_FingerID id, engine::Vec2 from, engine::Vec2 to) {
        Finger(SDL_FINGERDOWN, id, from);
        for (int i = 1; i <= 10; ++i)
            Finger(SDL_FINGERMOTION, id, engine::Lerp(from, to, float(i) / 10));
    }
    void Tap(SDL_FingerID id, engine::Vec2 at) {
        Finger(SDL_FINGERDOWN, id, at);
        Finger(SDL_FINGERUP, id, at);
    }
    void TapButton(SDL_FingerID id, const char* name) {
        engine::Node* button = eng().scene().Find(name);
        ASSERT_NE(button, nullptr) << name;
        engine::Vec3 at = button->position();
        Tap(id, {at.x, at.y});
    }
    void Settle() {
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Frames(1);
        Frames(30);
    }
    bool Shown(const char* screen) {
        nlohmann::ordered_json state = GameStateJson();
        for (const auto& name : state["screens"])
            if (name == screen)
                return true;
        return false;
    }

    std::unique_ptr<engine::Backend> window;
    NormalGridCreater* grids = nullptr;
    NormalBlockCreater* blocks = nullptr;
};

// SDL numbers fingers as the touch device does (large, arbitrary ids).
constexpr SDL_FingerID kFirst = 31337;
constexpr SDL_FingerID kSecond = 4711;

TEST_F(Fingers, ADragWithAFingerPlacesThePiece) {
    StartBoard(GameMode::Hexagon);
    int cells = int(blocks->CurrentHexBlock->CustomPositions->size());
    Drag(kFirst, BlockCreater::BlockCentralPoints, {0, 3});
    Finger(SDL_FINGERUP, kFirst, {0, 3});
    Settle();
    EXPECT_EQ(TakenCells(), cells);
}

TEST_F(Fingers, ATapWithAFingerTurnsThePiece) {
    StartBoard(GameMode::Hexagon);
    auto before = *blocks->CurrentHexBlock->CustomPositions;
    Tap(kFirst, BlockCreater::BlockCentralPoints);
    Frames(20);
    EXPECT_EQ(*blocks->CurrentHexBlock->CustomPositions, CustomPosition::RotateLeft(before));
}

TEST_F(Fingers, ASecondFingerNeverDisturbsADrag) {
    StartBoard(GameMode::Rectangle);
    int cells = int(blocks->CurrentBlock->SubBlockPosition.size());
    Drag(kFirst, BlockCreater::BlockCentralPoints, {0, 3});
    Tap(kSecond, {2, -2});
    Finger(SDL_FINGERMOTION, kFirst, {0.1f, 3});
    Finger(SDL_FINGERUP, kFirst, {0.1f, 3});
    Settle();
    EXPECT_EQ(TakenCells(), cells);
}

TEST_F(Fingers, AToolAndADialogButtonTakeAFinger) {
    StartBoard(GameMode::Hexagon);
    TapButton(kFirst, "ChuiziBtn");
    Frames(5);
    EXPECT_TRUE(NormalGameController::instance()->Tools().UsingChuiZiTool);
    TapButton(kSecond, "ChuiziBtn");  // armed, a second press puts the hammer away
    Frames(5);
    EXPECT_FALSE(NormalGameController::instance()->Tools().UsingChuiZiTool);
    TapButton(kFirst, "PauseBtn");
    Frames(40);
    ASSERT_TRUE(Shown("PauseUI"));
    TapButton(kSecond, "ContinueBtn");
    Frames(40);
    EXPECT_FALSE(Shown("PauseUI"));
}

}  // namespace
