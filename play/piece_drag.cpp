/*
 * Carries a touch from the finger's world point to a piece that is taken, dragged, turned or
 * dropped. Each frame it first gives up a wrong touch, then moves the held piece, then handles the
 * touch's begin, move and end. Taking the piece sets the chosen piece and CurrBlockObj in the
 * controller, and the later frames, the turn and the drop work from these. The lift above the
 * finger is worked out after the piece has moved, so a new lift shows one frame later. Both boards
 * share the templates, and Ops supplies what differs.
 */
#include "play/piece_drag.h"

#include <algorithm>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/camera.h"
#include "play/board_ops.h"
#include "play/jf_touch.h"
#include "play/normal_game_controller.h"

PieceDrag::PieceDrag(NormalGameController& game, PlayStage& stage, const BoardUpkeep& upkeep)
    : game_(game), stage_(stage), upkeep_(upkeep) {}

namespace {

// Whether the first touch is over the interface (a button, a dialog, the coin store, an ad), not the
// board: such a touch never picks, turns or drops the piece, nor swings the hammer.
bool TouchOnInterface(engine::Engine& eng) {
    const engine::Touch& touch = eng.input.GetTouch(0);
    return engine::InterfaceTargetAt(eng.scene(), touch.position, eng.screenSize()) != nullptr;
}

}  // namespace

// One frame of touch input on the board: choosing the piece, dragging it with the preview, a tap that
// turns it, the drop, and the hammer's strike. The two boards differ only in the calls below.
template <class Ops>
void PieceDrag::RotateGameControl() {
    constexpr bool hex = Ops::kHexagon;
    engine::Engine& eng = stage_.engine();
    const engine::Input& input = eng.input;
    if (input.touchCount() == 0)
        return;
    // A reference to the controller's own pointer, so clearing it here also ends the choice for
    // the turn and the drop.
    auto*& chosen = game_.Chosen<Ops>();
    engine::Vec2 finger = FingerWorld();
    // Giving up comes before the hold step, so the piece does not follow a wrong touch for one
    // more frame. LastBlockObj is set before the choice is cleared, because ReturnAnimation flies
    // that object.
    if (JFTouch::WrongTouch(input) && chosen) {
        game_.CurrBlockObj = nullptr;
        game_.LastBlockObj = chosen->BlockObj;
        chosen = nullptr;
        if constexpr (hex)
            ResetHexGrids(stage_.grids->HexagonGridList);
        else
            GameController::ResetGrid(stage_.grids->GridList);
        ReturnAnimation();
        return;
    }
    if (game_.CurrBlockObj && game_.isDraging && !game_.OnlyRotate) {
        game_.SetGameButtonsInteractable(false);
        // Read at the position the piece still has from the frame before, then used at once to
        // limit this frame's move.
        GridLinePositionList = stage_.grids->GetGridLinePositionList(
            *game_.CurrBlockObj, stage_.grids->LinePosX,
            hex ? GridCreater::kHexHalfWidth : GridCreater::kRectHalfWidth);
        HoldPieceAt<Ops>(finger + game_.adjustOffset);
    }
    if (JFTouch::TouchBegin(input)) {
        game_.isDraging = false;
        beginPos = finger;
        if (TouchOnInterface(eng))
            chosen = nullptr;
        else if constexpr (hex)
            BeginTouchControlForHex(finger);
        else
            BeginTouchControl(finger);
    }
    if (JFTouch::TouchIng(input)) {
        // The frame that first counts as a drag only sets the flag; holding and previewing start
        // with the next one. Until the flag is set, a release still counts as a tap.
        if (game_.isDraging && chosen) {
            if constexpr (hex)
                TouchingControlForHex(finger + game_.adjustOffset);
            else
                TouchingControl(finger + game_.adjustOffset);
        } else if (chosen) {
            game_.isDraging = GameController::IsDraging(beginPos, finger);
        }
    }
    if (JFTouch::TouchEnd(input)) {
        if (chosen) {
            if (!game_.isDraging) {
                // At step 1 the tap moves the counter to 2 and clears OnlyRotate, so the piece can
                // be dragged again.
                if (game_.IsTutorial && stage_.screen().TutorialStep() == 1)
                    game_.Drop().UpdateHandleStep();
                stage_.screen().Play(GameSound::Rotate);
                game_.Turn().TurnPiece<Ops>(chosen);
            } else if (hex || !game_.OnlyRotate) {
                // The tutorial's tap step lets a hexagon piece drop all the same, not a square one.
                if constexpr (hex)
                    game_.Drop().EndTouchControlForHex(finger);
                else
                    game_.Drop().EndTouchControl();
            }
        }
        // The hammer needs no chosen piece, so this check stands outside the block above. It
        // strikes where the finger lifts.
        if (game_.Tools().UsingChuiZiTool && !TouchOnInterface(eng))
            game_.Tools().UseHammerTool(finger);
    }
}

void PieceDrag::HexRotateGameControl() {
    RotateGameControl<HexOps>();
}

void PieceDrag::RectRotateGameControl() {
    RotateGameControl<RectOps>();
}

// Clears the old choice before the slot test, so a touch beside the slot leaves nothing chosen.
// The chosen pointer does not own the piece; stage_.blocks does.
template <class Ops>
void PieceDrag::TakePiece(engine::Vec2 finger) {
    if constexpr (Ops::kHexagon)
        if (game_.LastBlockObj)
            GameController::ResetBlockSprites(*game_.LastBlockObj);
    auto*& chosen = game_.Chosen<Ops>();
    chosen = nullptr;
    if (!BlockCreater::IsClickBlock(finger, BlockCreater::BlockCentralPoints))
        return;
    if constexpr (Ops::kHexagon)
        chosen = stage_.blocks->CurrentHexBlock.get();
    else
        chosen = stage_.blocks->CurrentBlock.get();
    if (!chosen)
        return;
    game_.CurrBlockObj = chosen->BlockObj;
    // Stops a flight back that may still run, which would otherwise pull the piece away from the
    // finger. The zero offset lets the new drag start without the last drag's lift.
    stage_.engine().tweens.Kill(game_.CurrBlockObj);
    game_.adjustOffset = {0, 0};
}

void PieceDrag::BeginTouchControlForHex(engine::Vec2 finger) {
    TakePiece<HexOps>(finger);
}

void PieceDrag::BeginTouchControl(engine::Vec2 finger) {
    TakePiece<RectOps>(finger);
}

// Sets the lift that the next frame's hold step adds to the finger, then shows the landing for
// where the piece is now. With no landing the board's cells are reset, so no old preview stays.
template <class Ops>
void PieceDrag::DragPiece() {
    auto* chosen = game_.Chosen<Ops>();
    if (!chosen || (!Ops::kHexagon && !game_.CurrBlockObj))
        return;
    game_.adjustOffset = NeedToOffSetBlockObj(*chosen->BlockObj) ? chosen->OffSetPos : engine::Vec2{0, 0};
    if (auto list = Ops::Landing(*stage_.grids, *chosen))
        ShowLanding<Ops>(*list);
    else
        GameController::ResetGrid(Ops::Cells(*stage_.grids));
}

void PieceDrag::TouchingControlForHex(engine::Vec2 /*target*/) {
    DragPiece<HexOps>();
}

void PieceDrag::TouchingControl(engine::Vec2 /*target*/) {
    DragPiece<RectOps>();
}

// One cell at or above EffectiveY is enough. The cells are tested where they stand, lift included,
// so a lifted piece keeps its lift until its highest cell sinks below that height.
bool PieceDrag::NeedToOffSetBlockObj(const engine::Node& blockObj) const {
    for (size_t i = 0; i < blockObj.childCount(); ++i)
        if (blockObj.child(i)->position().y >= GridCreater::EffectiveY)
            return true;
    return false;
}

template <class Ops, class Pair>
void PieceDrag::ShowLanding(const std::vector<Pair>& list) {
    for (const Pair& kvp : list) {
        typename Ops::Cell* cell = Ops::LandingCell(kvp);
        engine::SpriteRenderer* tile = cell->GridSpriteRenderer;
        bool nine = kvp.Number == 9;
        if (nine) {
            tile->sprite = Ops::kNineShadowSprite;
            tile->color = {1, 1, 1, 1};
        } else {
            // Colours start at index 0 for number 1: a 3 takes entry 2 and an 8 takes entry 7. The
            // clamp keeps a number outside 1 to 8 inside the table; 9 has its own sprite, drawn in
            // plain white above.
            tile->sprite = Ops::kShadowSprite;
            tile->color =
                GlobalValue::GridSpriteColors[static_cast<size_t>(std::clamp(kvp.Number, 1, 8) - 1)];
        }
        if constexpr (!Ops::kHexagon)
            cell->NumberText->color = nine ? GameController::NoNineColor : GameController::CurrTextColor;
        cell->NumberText->text.clear();
    }
}

void PieceDrag::UpdateGridStatusForMoving(const std::vector<HexGridKVP>& list) {
    ShowLanding<HexOps>(list);
}

void PieceDrag::UpdateRectGridStatusForMoving(const std::vector<GridKVP>& list) {
    ShowLanding<RectOps>(list);
}

namespace {

// The drag limit: under the ceilings of the lines the piece's cells are over (`ceilingOffset` maps a
// line the landing query names to its ceiling entry) and between the board's walls.
engine::Vec2 LimitPosition(engine::Vec2 target, const engine::Node& piece,
                           const std::optional<std::vector<GridLinePosition>>& lines,
                           const std::array<float, 7>& ceilings, float leftBorder, float rightBorder,
                           int ceilingOffset) {
    engine::Vec2 at = piece.position().xy();
    engine::Vec2 out = target;
    if (lines) {
        std::optional<float> lowest;
        for (const GridLinePosition& hit : *lines) {
            // How far the cell lies below the piece's centre, negative when above it. With the
            // piece at y 0 and a cell at 1, c is -1; a target of 2.5 would put the cell at 3.5, so
            // a ceiling of 3 holds the piece at 3 - 1 = 2. The smallest such height wins, so every
            // listed cell stays under its ceiling.
            float c = at.y - piece.child(static_cast<size_t>(hit.Order))->position().y;
            // LineIndex plus the offset must fall within 0 to 6, the entries of the ceiling array.
            float ceiling = ceilings[static_cast<size_t>(hit.LineIndex + ceilingOffset)];
            if (target.y - c >= ceiling)
                lowest = std::min(lowest.value_or(ceiling + c), ceiling + c);
        }
        if (lowest)
            out.y = *lowest;
    }
    // Only cells now left of x 0 are held against the left wall, and only cells right of it
    // against the right wall; the outermost on each side stands for the rest.
    const engine::Node* leftmost = nullptr;
    const engine::Node* rightmost = nullptr;
    for (size_t i = 0; i < piece.childCount(); ++i) {
        const engine::Node* cell = piece.child(i);
        float x = cell->position().x;
        if (x < 0 && (!leftmost || x < leftmost->position().x))
            leftmost = cell;
        if (x > 0 && (!rightmost || x > rightmost->position().x))
            rightmost = cell;
    }
    if (leftmost) {
        // With the piece at x -1 and its leftmost cell at -2, d is 1. A target of -2.5 would put
        // that cell at -3.5, so a wall at -3 stops the piece at -3 + 1 = -2.
        float d = at.x - leftmost->position().x;
        if (target.x - d <= leftBorder)
            out.x = leftBorder + d;
    }
    if (rightmost) {
        float d = at.x - rightmost->position().x;
        if (target.x - d >= rightBorder)
            out.x = rightBorder + d;
    }
    return out;
}

}  // namespace

// Needs CurrBlockObj to be set. Without a line list no ceiling applies and only the walls limit
// the move; the piece's depth is kept.
template <class Ops>
void PieceDrag::HoldPieceAt(engine::Vec2 target) {
    engine::Vec2 p =
        LimitPosition(target, *game_.CurrBlockObj, GridLinePositionList, upkeep_.currLimitationPosYs,
                      stage_.grids->LeftBorder, stage_.grids->RightBorder, Ops::kCeilingOffset);
    currLimitedPosx = p.x;
    currLimitedPosy = p.y;
    game_.CurrBlockObj->SetPosition({p.x, p.y, game_.CurrBlockObj->position().z});
}

// Callers set LastBlockObj first. With nothing to fly, the buttons and touches come back at once;
// otherwise the end of the 0.25 s flight gives them back.
void PieceDrag::ReturnAnimation() {
    if (!game_.LastBlockObj) {
        game_.SetGameButtonsInteractable(true);
        stage_.pieceLookPlaying = false;
        return;
    }
    engine::Vec3 slot(BlockCreater::BlockCentralPoints.x, BlockCreater::BlockCentralPoints.y,
                      game_.LastBlockObj->position().z);
    // Killed with the piece (a pick-up stops it), the flight still gives the touches back.
    stage_.engine().tweens.Move(*game_.LastBlockObj, slot, 0.25f)->OnComplete([this] {
        game_.SetGameButtonsInteractable(true);
        stage_.pieceLookPlaying = false;
    });
}

// Reads touch 0, so the caller must have checked that a touch exists. The scene must hold a node
// named "Main Camera" with a camera on it.
engine::Vec2 PieceDrag::FingerWorld() const {
    engine::Engine& eng = stage_.engine();
    engine::Node* cameraNode = eng.scene().Find("Main Camera");
    const engine::Touch& touch = eng.input.GetTouch(0);
    return cameraNode->Get<engine::Camera>()->ScreenToWorld(touch.position, eng.screenSize());
}

void PieceDrag::ResetHexGrids(std::vector<HexagonGridType>& cells) {
    ClearEmptyCellSprites(cells);
}
