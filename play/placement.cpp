// Dropping the held piece: its cells fly to the highest free cells of their lines, or the phone vibrates
// and the piece goes back to the slot; then the merge passes take over.
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/board_ops.h"
#include "play/normal_game_controller.h"

namespace {

int LineOf(const HexagonGridType& cell) {
    return cell.CustomKey.x + 3;
}

int LineOf(const GridType& cell) {
    return GridType::GetRowNum(cell.GridID);
}

}  // namespace

// Turns the landing pairs into a drop for the rules and starts the flight of the plan they return.
// A refused, busy or empty plan returns false before plan_, the cells or the piece are touched, so
// the caller can still bounce the piece back.
template <class Ops, class Pair>
bool NormalGameController::LandPiece(engine::Node& pieceObj, const std::vector<Pair>& pairs, float time) {
    rules::DropInLines drop;
    for (const Pair& pair : pairs) {
        const auto* cell = [&pair] {
            if constexpr (Ops::kHexagon)
                return pair.HexGrid;
            else
                return pair.Grid;
        }();
        if (pair.Order >= 0 && static_cast<size_t>(pair.Order) < drop.lines.size())
            drop.lines[static_cast<size_t>(pair.Order)] = static_cast<int8_t>(LineOf(*cell));
    }
    MovePlan plan = Resolve(drop);
    if (plan.busy || plan.refused || plan.landed.empty())
        return false;
    // The plan is kept for the merge passes that PlayNextPass starts after the flight, so the pass
    // counter restarts with it.
    plan_ = std::move(plan);
    nextPass_ = 0;
    // Every landing cell takes its piece cell's number at once; it stays free until the flight ends.
    std::vector<typename Ops::Cell*> targets;
    for (const rules::Landed& landed : plan_.landed) {
        // Points into the board's own cell list, and the routine below keeps these pointers for
        // the whole flight, so the list must not be resized meanwhile.
        typename Ops::Cell* target = &Ops::Cells(*grids_)[static_cast<size_t>(landed.cell)];
        target->Number = landed.number;
        targets.push_back(target);
        engine::Node* pieceCell = pieceObj.child(static_cast<size_t>(landed.pieceCell));
        engine()->tweens.Move(*pieceCell, target->_Grid->position(), time)->SetEase(engine::Ease::InQuart);
    }
    // Waits the same time as the flights, so the cells are filled as the piece arrives.
    engine()->routines.Start(UpdateGridStatusForEnd(std::move(targets), time), &node());
    return true;
}

void NormalGameController::StartDrop() {
    pieceLookPlaying_ = true;
    if (CurrBlockObj) {
        // Stops any tween still moving the piece before the landing or the flight back takes it
        // over.
        engine()->tweens.Kill(CurrBlockObj);
        CurrBlockObj = nullptr;
    }
}

void NormalGameController::BounceBack(engine::Node* pieceObj) {
    Vibrate();
    // Set before the call, because ReturnAnimation takes the piece to fly from LastBlockObj.
    LastBlockObj = pieceObj;
    ReturnAnimation();
}

template <class Ops>
void NormalGameController::DropHeldPiece() {
    auto*& chosen = [this]() -> auto*& {
        if constexpr (Ops::kHexagon)
            return CurrentChosenHexBlock;
        else
            return CurrentChosenBlock;
    }
    ();
    // Kept apart from the choice, which is cleared on failure before the piece bounces back.
    auto* piece = chosen;
    if (!piece)
        return;
    StartDrop();
    // Takes the drag preview off the board before the landing is worked out and its cells get
    // their numbers.
    ResetGrid(Ops::Cells(*grids_));
    auto list = Ops::Landing(*grids_, *piece);
    if (!list || !LandPiece<Ops>(*piece->BlockObj, *list, Ops::kLandingTime)) {
        chosen = nullptr;
        BounceBack(piece->BlockObj);
        return;
    }
    // The move plays now; its end alone lets the next one in.
    pieceLookPlaying_ = false;
    SetGameButtonsInteractable(false);
    screen().Play(GameSound::Put);
    UpdateHandleStep();
}

void NormalGameController::EndTouchControlForHex(engine::Vec2 /*finger*/) {
    DropHeldPiece<HexOps>();
}

void NormalGameController::EndTouchControl() {
    DropHeldPiece<RectOps>();
}

// Takes the list by value, because the coroutine outlives the call that started it. The flown
// piece goes first, then the board cells become occupied and show their numbers in its place. The
// tool flag and chain count are cleared before the first merge pass, so the move starts its own
// chain.
template <class Cell>
engine::Routine NormalGameController::UpdateGridStatusForEnd(std::vector<Cell*> cells, float time) {
    co_await engine::WaitSeconds{time};
    blocks_->DropCurrentPieceObject();
    for (Cell* cell : cells) {
        cell->GridStatus = 1;
        ShowCellLook(*cell);
    }
    useTool = false;
    ContinuousTimes = 0;
    PlayNextPass();
}

void NormalGameController::UpdateHandleStep() {
    if (!IsTutorial)
        return;
    // From step 0 a drop leads to 1 and OnlyRotate is set; from 1 the counter goes to 2 with it
    // cleared; from 2 the tutorial ends, 1 is stored and the buttons unlock.
    int step = screen().TutorialStep();
    OnlyRotate = false;
    if (step > 1) {
        IsTutorial = false;
        engine()->store().SetInt("IsTutorial", 1);
        screen().EndTutorialHints();
        SetGameButtonsInteractable(true);
        return;
    }
    screen().SetTutorialStep(step + 1);
    if (step + 1 == 1)
        OnlyRotate = true;
}
