// Touch input of the play controller: choosing the piece, dragging it under the ceilings and walls,
// the landing preview, taps that rotate, and the return of a piece that was let go.
#include <algorithm>

#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "play/board_ops.h"
#include "play/jf_touch.h"
#include "play/normal_game_controller.h"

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
void NormalGameController::RotateGameControl() {
    constexpr bool hex = Ops::kHexagon;
    engine::Engine& eng = *engine();
    const engine::Input& input = eng.input;
    if (input.touchCount() == 0)
        return;
    auto*& chosen = [this]() -> auto*& {
        if constexpr (hex)
            return CurrentChosenHexBlock;
        else
            return CurrentChosenBlock;
    }
    ();
    engine::Vec2 finger = FingerWorld();
    if (JFTouch::WrongTouch(input) && chosen) {
        CurrBlockObj = nullptr;
        LastBlockObj = chosen->BlockObj;
        chosen = nullptr;
        if constexpr (hex)
            ResetHexGrids(grids_->HexagonGridList);
        else
            ResetGrid(grids_->GridList);
        ReturnAnimation();
        return;
    }
    if (CurrBlockObj && isDraging && !OnlyRotate) {
        SetGameButtonsInteractable(false);
        GridLinePositionList = grids_->GetGridLinePositionList(
            *CurrBlockObj, grids_->LinePosX, hex ? GridCreater::kHexHalfWidth : GridCreater::kRectHalfWidth);
        HoldPieceAt<Ops>(finger + adjustOffset);
    }
    if (JFTouch::TouchBegin(input)) {
        isDraging = false;
        beginPos = finger;
        if (TouchOnInterface(eng))
            chosen = nullptr;
        else if constexpr (hex)
            BeginTouchControlForHex(finger);
        else
            BeginTouchControl(finger);
    }
    if (JFTouch::TouchIng(input)) {
        if (isDraging && chosen) {
            if constexpr (hex)
                TouchingControlForHex(finger + adjustOffset);
            else
                TouchingControl(finger + adjustOffset);
        } else if (chosen) {
            isDraging = IsDraging(beginPos, finger);
        }
    }
    if (JFTouch::TouchEnd(input)) {
        if (chosen) {
            if (!isDraging) {
                if (IsTutorial && screen().TutorialStep() == 1)
                    UpdateHandleStep();
                screen().Play(GameSound::Rotate);
                TurnPiece<Ops>(chosen);
            } else if (hex || !OnlyRotate) {
                // The tutorial's tap step lets a hexagon piece drop all the same, not a square one.
                if constexpr (hex)
                    EndTouchControlForHex(finger);
                else
                    EndTouchControl();
            }
        }
        if (UsingChuiZiTool && !TouchOnInterface(eng))
            UseHammerTool(finger);
    }
}

void NormalGameController::HexRotateGameControl() {
    RotateGameControl<HexOps>();
}

void NormalGameController::RectRotateGameControl() {
    RotateGameControl<RectOps>();
}

// A touch begins: over the slot it takes the waiting piece and stops its flight back.
template <class Ops>
void NormalGameController::TakePiece(engine::Vec2 finger) {
    if constexpr (Ops::kHexagon)
        if (LastBlockObj)
            ResetBlockSprites(*LastBlockObj);
    auto*& chosen = Chosen<Ops>();
    chosen = nullptr;
    if (!BlockCreater::IsClickBlock(finger, BlockCreater::BlockCentralPoints))
        return;
    if constexpr (Ops::kHexagon)
        chosen = blocks_->CurrentHexBlock.get();
    else
        chosen = blocks_->CurrentBlock.get();
    if (!chosen)
        return;
    CurrBlockObj = chosen->BlockObj;
    engine()->tweens.Kill(CurrBlockObj);
    adjustOffset = {0, 0};
}

void NormalGameController::BeginTouchControlForHex(engine::Vec2 finger) {
    TakePiece<HexOps>(finger);
}

void NormalGameController::BeginTouchControl(engine::Vec2 finger) {
    TakePiece<RectOps>(finger);
}

// While the piece is dragged: it rides higher once over the board, and the cells it would take show.
template <class Ops>
void NormalGameController::DragPiece() {
    auto* chosen = Chosen<Ops>();
    if (!chosen || (!Ops::kHexagon && !CurrBlockObj))
        return;
    adjustOffset = NeedToOffSetBlockObj(*chosen->BlockObj) ? chosen->OffSetPos : engine::Vec2{0, 0};
    if (auto list = Ops::Landing(*grids_, *chosen))
        ShowLanding<Ops>(*list);
    else
        ResetGrid(Ops::Cells(*grids_));
}

void NormalGameController::TouchingControlForHex(engine::Vec2 /*target*/) {
    DragPiece<HexOps>();
}

void NormalGameController::TouchingControl(engine::Vec2 /*target*/) {
    DragPiece<RectOps>();
}

bool NormalGameController::NeedToOffSetBlockObj(const engine::Node& blockObj) const {
    for (size_t i = 0; i < blockObj.childCount(); ++i)
        if (blockObj.child(i)->position().y >= GridCreater::EffectiveY)
            return true;
    return false;
}

// The landing preview: each cell the piece would take shows its number's shadow, without the number.
template <class Ops, class Pair>
void NormalGameController::ShowLanding(const std::vector<Pair>& list) {
    for (const Pair& kvp : list) {
        typename Ops::Cell* cell = [&kvp] {
            if constexpr (Ops::kHexagon)
                return kvp.HexGrid;
            else
                return kvp.Grid;
        }();
        engine::SpriteRenderer* tile = cell->GridSpriteRenderer;
        bool nine = kvp.Number == 9;
        if (nine) {
            tile->sprite = Ops::kNineShadowSprite;
            tile->color = {1, 1, 1, 1};
        } else {
            tile->sprite = Ops::kShadowSprite;
            tile->color =
                GlobalValue::GridSpriteColors[static_cast<size_t>(std::clamp(kvp.Number, 1, 8) - 1)];
        }
        if constexpr (!Ops::kHexagon)
            cell->NumberText->color = nine ? NoNineColor : CurrTextColor;
        cell->NumberText->text.clear();
    }
}

void NormalGameController::UpdateGridStatusForMoving(const std::vector<HexGridKVP>& list) {
    ShowLanding<HexOps>(list);
}

void NormalGameController::UpdateRectGridStatusForMoving(const std::vector<GridKVP>& list) {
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
            float c = at.y - piece.child(static_cast<size_t>(hit.Order))->position().y;
            float ceiling = ceilings[static_cast<size_t>(hit.LineIndex + ceilingOffset)];
            if (target.y - c >= ceiling)
                lowest = std::min(lowest.value_or(ceiling + c), ceiling + c);
        }
        if (lowest)
            out.y = *lowest;
    }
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

template <class Ops>
void NormalGameController::HoldPieceAt(engine::Vec2 target) {
    engine::Vec2 p = LimitPosition(target, *CurrBlockObj, GridLinePositionList, currLimitationPosYs,
                                   grids_->LeftBorder, grids_->RightBorder, Ops::kCeilingOffset);
    currLimitedPosx = p.x;
    currLimitedPosy = p.y;
    CurrBlockObj->SetPosition({p.x, p.y, CurrBlockObj->position().z});
}

void NormalGameController::ReturnAnimation() {
    if (!LastBlockObj) {
        SetGameButtonsInteractable(true);
        pieceLookPlaying_ = false;
        return;
    }
    engine::Vec3 slot(BlockCreater::BlockCentralPoints.x, BlockCreater::BlockCentralPoints.y,
                      LastBlockObj->position().z);
    // Killed with the piece (a pick-up stops it), the flight still gives the touches back.
    engine()->tweens.Move(*LastBlockObj, slot, 0.25f)->OnComplete([this] {
        SetGameButtonsInteractable(true);
        pieceLookPlaying_ = false;
    });
}

void NormalGameController::ResetHexGrids(std::vector<HexagonGridType>& cells) {
    for (auto& cell : cells) {
        if (cell.GridStatus != 0)
            continue;
        cell.GridSpriteRenderer->sprite.clear();
        cell.GridSpriteRenderer->color = {1, 1, 1, 1};
    }
}
