// Touches on the game screen: picking the piece, taps that turn it, drags under ceilings and walls,
// drops that land or bounce back, wrong touches, and the tutorial's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/native_activity.h"
#include "app/state_dump.h"
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "engine/scene/camera.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/button_manager.h"
#include "ui/handle_tips_controller.h"

namespace {

// Counts the phone's vibrations.
class VibrationCounter : public OstraLib::NativeActivity {
  public:
    int shocks = 0;

  protected:
    // Only "StartShock" is counted; calls to other phone methods get an empty result and leave the
    // count alone.
    OstraLib::NativeResult Invoke(std::string_view method, std::vector<OstraLib::NativeArg>) override {
        if (method == "StartShock")
            ++shocks;
        return {};
    }
};

// Turns world positions into touches and runs a frame after each one. The tests then read the
// board, the waiting piece and the controller through the pointers that StartBoard fills.
class Input : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        OstraLib::NativeActivity::SetInstance(&phone);
    }
    void TearDown() override {
        // The registered phone is a member of this fixture, so the global pointer is cleared
        // before the fixture goes away and could leave it dangling.
        OstraLib::NativeActivity::SetInstance(nullptr);
        GameFixture::TearDown();
    }
    // Launches anew, then fetches the board objects again, since pointers kept from an earlier
    // launch must not be used. The tutorial setting is stored before the mode starts, so the board
    // opens in the wanted state.
    void StartBoard(GameMode mode, bool tutorialDone = true) {
        Launch();
        eng().store().SetInt("IsTutorial", tutorialDone ? 1 : 0);
        StartMode(mode);
        Step(30);
        grids = NormalGridCreater::instance();
        blocks = NormalBlockCreater::instance();
        controller = NormalGameController::instance();
    }
    // The tests think in world units while the input takes screen positions, so each point goes
    // through the main camera at the current screen size.
    engine::Vec2 Screen(engine::Vec2 world) {
        auto* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
        return camera->WorldToScreen(world, eng().screenSize());
    }
    // The frame after the event lets the game see this touch before the next one arrives; Move and
    // Up do the same.
    void Down(engine::Vec2 w, int finger = 0) {
        eng().input.PointerDown(finger, Screen(w));
        Step(1);
    }
    void Move(engine::Vec2 w, int finger = 0) {
        eng().input.PointerMove(finger, Screen(w));
        Step(1);
    }
    void Up(int finger = 0) {
        const auto& touches = eng().input.touches();
        // The finger lifts where it last was, so the release adds no movement of its own. A finger
        // that is not down would lift at the zero point.
        engine::Vec2 at{};
        for (const auto& t : touches)
            if (t.fingerId == finger)
                at = t.position;
        eng().input.PointerUp(finger, at);
        Step(1);
    }
    // A drag in steps from the slot to `to`, holding at the end so the preview and limits apply.
    void DragTo(engine::Vec2 to, bool release = true) {
        engine::Vec2 from = BlockCreater::BlockCentralPoints;
        Down(from);
        // Ten moves with a frame each: from the slot at (0, -6) to (0, 3) the finger climbs 0.9 at
        // a time, through -5.1 and -4.2 up to 3.
        for (int i = 1; i <= 10; ++i)
            Move(engine::Lerp(from, to, float(i) / 10));
        Move(to);
        if (release)
            Up();
    }
    void Settle() {
        // Waits at most 600 frames for the game to accept input again, so a stuck animation cannot
        // hang the test. Running out of frames is not reported here; the checks that follow have
        // to catch it.
        for (int i = 0; i < 600 && !GameInputFree(); ++i)
            Step(1);
        Step(30);
    }
    // The hexagon piece is looked for first, then the square one; null if neither exists. A landed
    // drop brings a new piece, so ask again after it instead of keeping the pointer.
    engine::Node* PieceObject() {
        if (blocks->CurrentHexBlock)
            return blocks->CurrentHexBlock->BlockObj;
        return blocks->CurrentBlock ? blocks->CurrentBlock->BlockObj : nullptr;
    }

    VibrationCounter phone;
    NormalGridCreater* grids = nullptr;
    NormalBlockCreater* blocks = nullptr;
    NormalGameController* controller = nullptr;
};

TEST_F(Input, AFingerThatMovesOnlyTheThresholdIsATapThatTurnsThePiece) {
    StartBoard(GameMode::Hexagon);
    // A copy of the cells, not a pointer, because the turn changes what the piece holds.
    auto before = *blocks->CurrentHexBlock->CustomPositions;
    engine::Vec2 slot = BlockCreater::BlockCentralPoints;
    Down(slot);
    Move({slot.x + 0.07f, slot.y});
    Up();
    Step(20);
    EXPECT_EQ(*blocks->CurrentHexBlock->CustomPositions, CustomPosition::RotateLeft(before));
    EXPECT_NEAR(PieceObject()->localRotation(), -60, 1e-3);
    EXPECT_NEAR(PieceObject()->child(0)->localRotation(), 60, 1e-3);  // numbers stay upright
    EXPECT_EQ(TakenCells(), 0);
}

TEST_F(Input, SixTapsBringTheHexagonPieceBackAndFastTapsAreIgnored) {
    StartBoard(GameMode::Hexagon);
    auto before = *blocks->CurrentHexBlock->CustomPositions;
    engine::Vec2 slot = BlockCreater::BlockCentralPoints;
    Down(slot);
    Up();
    Down(slot);  // within 0.18 s of the first tap: input is locked
    Up();
    Step(20);
    // Two taps but one turn: the second fell within the lock and was dropped, not queued.
    EXPECT_EQ(*blocks->CurrentHexBlock->CustomPositions, CustomPosition::RotateLeft(before));
    // Five more turns after the first make six, and 6 x 60 degrees is a full circle. The twelve
    // frames after each tap outlast the lock.
    for (int i = 0; i < 5; ++i) {
        Down(slot);
        Up();
        Step(12);
    }
    EXPECT_EQ(*blocks->CurrentHexBlock->CustomPositions, before);
}

TEST_F(Input, SquarePieceTurnsThroughItsOrientationList) {
    StartBoard(GameMode::Rectangle);
    Block& piece = *blocks->CurrentBlock;
    size_t orientations = piece.BlockStructList->size();
    auto cells = piece.SubBlockPosition;
    for (size_t i = 0; i < orientations; ++i) {
        Down(BlockCreater::BlockCentralPoints);
        Up();
        Step(12);
        // The index may be 0 only after the last tap, when the list wraps round. A piece with a
        // single orientation skips this check and stays at 0.
        if (i + 1 < orientations) {
            EXPECT_NE(piece.CurrentStructIndex, 0);
        }
    }
    EXPECT_EQ(piece.CurrentStructIndex, 0);
    EXPECT_EQ(piece.SubBlockPosition, cells);
}

TEST_F(Input, ThePickAreaReachesFurtherBelowThanAbove) {
    StartBoard(GameMode::Hexagon);
    engine::Vec2 slot = BlockCreater::BlockCentralPoints;
    // Beside the refresh button, which sits right under the slot: a touch on a button never picks the piece.
    Down({slot.x + 1.2f, slot.y - 3.4f});
    EXPECT_EQ(controller->CurrentChosenHexBlock, blocks->CurrentHexBlock.get());
    Up();
    Step(20);
    // With the slot at y = -6, the touch at -9.4 picked the piece though 3.4 below it, while this
    // one at -4.6 is only 1.4 above and misses.
    Down({slot.x, slot.y + 1.4f});
    EXPECT_EQ(controller->CurrentChosenHexBlock, nullptr);
    Up();
}

TEST_F(Input, ADropOnAnEmptyBoardLandsAtTheTopAndMakesTheNextPiece) {
    StartBoard(GameMode::Hexagon);
    // Counted before the drop, because afterwards the current piece is already the next one.
    int cells = int(blocks->CurrentHexBlock->CustomPositions->size());
    DragTo({0, 3});
    Settle();
    EXPECT_EQ(TakenCells(), cells);
    EXPECT_EQ(phone.shocks, 0);
    ASSERT_TRUE(blocks->CurrentHexBlock);
    EXPECT_NEAR(PieceObject()->position().y, -6, 1e-3);
    EXPECT_EQ(controller->WithdrawHistory().size(), 2u);
    EXPECT_TRUE(eng().data().Exists("HexGameData.json"));
    for (auto& c : grids->HexagonGridList) {
        if (c.GridStatus == 1) {
            EXPECT_EQ(c.NumberText->text, std::to_string(c.Number));
            // Landed in the top cells of its line.
            EXPECT_GE(c.CustomKey.y, grids->YLimitationArray[size_t(c.CustomKey.x + 3)] - 2);
        }
    }
}

TEST_F(Input, ADropBelowTheBoardVibratesAndFliesBack) {
    StartBoard(GameMode::Rectangle);
    DragTo({0.3f, -5.8f});  // low enough that no piece cell reaches the board, so no lift
    // Checked before settling: the shock comes in the frame of the release, not when the piece is
    // back in its slot.
    EXPECT_EQ(phone.shocks, 1);
    Settle();
    EXPECT_EQ(TakenCells(), 0);
    EXPECT_NEAR(PieceObject()->position().x, 0, 1e-3);
    EXPECT_NEAR(PieceObject()->position().y, -6, 1e-3);
    EXPECT_TRUE(GameInputFree());
}

TEST_F(Input, ADraggedPieceStopsAtTheFirstFreeCellOfItsLine) {
    // A saved game with line 0 filled down to y = 1 and a straight piece waiting.
    Launch();
    HexDataList saved = InitHexDataList(63);
    for (int y = 6; y >= 1; --y)
        saved.HexGridDatas[size_t(27 + y + 2)] = HexGridData(1, 1 + (y % 2) * 2);
    saved.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{1, 2, 1}, 1);
    ASSERT_TRUE(SaveManager::SaveData(eng().data(), "HexGameData.json", saved));
    eng().store().SetInt("IsTutorial", 1);
    // The second launch starts from the save and the setting written during the first.
    Launch();
    StartMode(GameMode::Hexagon);
    Step(30);
    grids = NormalGridCreater::instance();
    blocks = NormalBlockCreater::instance();
    controller = NormalGameController::instance();
    // Stops here if the save was not loaded, since the ceiling checks would mean nothing on an
    // empty line.
    ASSERT_EQ(grids->HexCellAt(0, 1)->GridStatus, 1);
    engine::Node& piece = *PieceObject();
    // The finger stays down so the held piece can be measured against the ceiling, the free cell
    // at y = 0.
    DragTo({0, 8}, false);
    float ceiling = controller->Upkeep().currLimitationPosYs[3];
    EXPECT_NEAR(ceiling, grids->HexCellAt(0, 0)->Position.y, 1e-3);
    float highest = -100;
    for (size_t i = 0; i < piece.childCount(); ++i)
        highest = std::max(highest, piece.child(i)->position().y);
    EXPECT_NEAR(highest, ceiling, 1e-3);
    Move({0, 9});  // further up does not move it
    float again = -100;
    for (size_t i = 0; i < piece.childCount(); ++i)
        again = std::max(again, piece.child(i)->position().y);
    EXPECT_NEAR(again, ceiling, 1e-3);
    Up();
    Settle();
    // The three cells fill y = 0, -1 and -2, so both ends of the piece show its number 1.
    EXPECT_EQ(grids->HexCellAt(0, 0)->Number, 1);
    EXPECT_EQ(grids->HexCellAt(0, -2)->Number, 1);
}

TEST_F(Input, DraggingFarLeftHoldsTheLeftmostCellAtTheLeftLine) {
    StartBoard(GameMode::Hexagon);
    DragTo({-20, 0}, false);
    engine::Node& piece = *PieceObject();
    float leftmost = 100;
    for (size_t i = 0; i < piece.childCount(); ++i)
        leftmost = std::min(leftmost, piece.child(i)->position().x);
    // The limit applies to the outermost cell, not to the piece's own centre, hence the search
    // through the children.
    EXPECT_NEAR(leftmost, grids->LeftBorder, 1e-3);
    Up();
    Settle();
}

TEST_F(Input, AThirdFingerSendsThePieceBackButASecondDoesNot) {
    StartBoard(GameMode::Hexagon);
    engine::Vec2 slot = BlockCreater::BlockCentralPoints;
    Down(slot);
    Move({0, -3});
    Move({0, 0});
    Down({3, -8}, 1);
    EXPECT_EQ(controller->CurrentChosenHexBlock, blocks->CurrentHexBlock.get());
    Down({-3, -8}, 2);
    EXPECT_EQ(controller->CurrentChosenHexBlock, nullptr);
    // Lifts all three fingers at once. The piece was over the board, yet nothing lands and no
    // shock comes, unlike a failed drop.
    eng().input.CancelAll();
    Settle();
    EXPECT_NEAR(PieceObject()->position().y, -6, 1e-3);
    EXPECT_EQ(TakenCells(), 0);
    EXPECT_EQ(phone.shocks, 0);
}

TEST_F(Input, TutorialStepsDragTapDrag) {
    StartBoard(GameMode::Hexagon, false);
    ASSERT_TRUE(controller->IsTutorial);
    HandleTipsController& tips = *HandleTipsController::Instance;
    DragTo({-2, 3});
    Settle();
    EXPECT_EQ(tips.HandleStep, 1);
    EXPECT_TRUE(controller->OnlyRotate);
    // The count after the first drop is the baseline that shows the next drag places nothing.
    int placed = TakenCells();
    // During the turning step a drag does not move the piece; the hexagon board bounces it with a shock.
    DragTo({2, 3});
    Settle();
    EXPECT_EQ(TakenCells(), placed);
    EXPECT_EQ(phone.shocks, 1);
    Down(BlockCreater::BlockCentralPoints);
    Up();
    Settle();
    EXPECT_EQ(tips.HandleStep, 2);
    DragTo({2, 3});
    Settle();
    EXPECT_FALSE(controller->IsTutorial);
    EXPECT_EQ(eng().store().GetInt("IsTutorial"), 1);
}

// The game screen's buttons stay locked through every step of the tutorial, on both boards, and come back
// with its end.
TEST_F(Input, TheTutorialKeepsTheGameButtonsLockedToItsEnd) {
    for (GameMode mode : {GameMode::Hexagon, GameMode::Rectangle}) {
        SCOPED_TRACE(mode == GameMode::Hexagon ? "hexagon" : "square");
        StartBoard(mode, false);
        // Fetched inside the loop, as each pass launches the game again and the earlier button
        // group is no longer the current one.
        engine::CanvasGroup& group = *ButtonManager::instance()->gameOnButtonsCanvasG;
        EXPECT_FALSE(group.interactable) << "at the start";
        DragTo({-2, 3});
        Settle();
        EXPECT_FALSE(group.interactable) << "after the first drop";
        Down(BlockCreater::BlockCentralPoints);
        Up();
        Settle();
        EXPECT_FALSE(group.interactable) << "after the turn";
        DragTo({2, 3});
        Settle();
        // Makes sure the tutorial really ended, so that the unlocked buttons are checked at the
        // right moment.
        ASSERT_FALSE(controller->IsTutorial);
        EXPECT_TRUE(group.interactable) << "once the tutorial is done";
    }
}

TEST_F(Input, SquareTutorialTurningStepIgnoresDrags) {
    StartBoard(GameMode::Rectangle, false);
    DragTo({-2, 3});
    Settle();
    ASSERT_TRUE(controller->OnlyRotate);
    DragTo({2, 3});
    Settle();
    // Unlike the hexagon board, the square one gives no shock for a drag in the turning step; the
    // piece just stays in its slot.
    EXPECT_EQ(phone.shocks, 0);
    EXPECT_NEAR(PieceObject()->position().y, -6, 1e-3);
}

}  // namespace
