// Dropping the held piece: its cells fly to the highest free cells of their lines, or the phone vibrates
// and the piece goes back to the slot; then the merge passes take over.
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"

namespace {

// Gives every landing cell its piece cell's number (the cell stays free until the flight ends) and flies
// the piece cells there; answers the cells in landing order.
template <class Pair, class Cell>
std::vector<Cell*> FlyToLanding(engine::Engine& eng, engine::Node& piece, const std::vector<Pair>& pairs,
                                Cell* Pair::*cell, float time) {
    std::vector<Cell*> targets;
    for (const Pair& pair : pairs) {
        Cell* target = pair.*cell;
        target->Number = pair.Number;
        targets.push_back(target);
        engine::Node* pieceCell = piece.child(static_cast<size_t>(pair.Order));
        eng.tweens.Move(*pieceCell, target->_Grid->position(), time)->SetEase(engine::Ease::InQuart);
    }
    return targets;
}

template <class Cell>
void Occupy(std::vector<Cell*>& cells) {
    for (Cell* cell : cells) {
        cell->GridStatus = 1;
        ShowCellLook(*cell);
    }
}

}  // namespace

void NormalGameController::StartDrop() {
    LockMoveBlocks = true;
    if (CurrBlockObj) {
        engine()->tweens.Kill(CurrBlockObj);
        CurrBlockObj = nullptr;
    }
}

void NormalGameController::BounceBack(engine::Node* pieceObj) {
    Vibrate();
    LastBlockObj = pieceObj;
    ReturnAnimation();
}

void NormalGameController::EndTouchControlForHex(engine::Vec2 /*finger*/) {
    HexBlock* piece = CurrentChosenHexBlock;
    if (!piece)
        return;
    StartDrop();
    ResetGrid(grids_->HexagonGridList);
    auto list = grids_->GetRelativeHexGridKVPList(*piece, grids_->LinePosX);
    if (!list) {
        CurrentChosenHexBlock = nullptr;
        BounceBack(piece->BlockObj);
        return;
    }
    SetGameButtonsInteractable(false);
    screen().Play(GameSound::Put);
    UpdateHandleStep();
    auto targets = FlyToLanding(*engine(), *piece->BlockObj, *list, &HexGridKVP::HexGrid, 0.25f);
    engine()->routines.Start(UpdateGridStatusForEnd(std::move(targets), 0.25f), &node());
}

void NormalGameController::EndTouchControl() {
    Block* piece = CurrentChosenBlock;
    if (!piece)
        return;
    StartDrop();
    ResetGrid(grids_->GridList);
    auto list = grids_->GetRelativeGridKVPList(*piece, grids_->LinePosX);
    if (!list) {
        CurrentChosenBlock = nullptr;
        BounceBack(piece->BlockObj);
        return;
    }
    SetGameButtonsInteractable(false);
    UpdateHandleStep();
    screen().Play(GameSound::Put);
    auto targets = FlyToLanding(*engine(), *piece->BlockObj, *list, &GridKVP::Grid, 0.2f);
    engine()->routines.Start(UpdateRectGridStatusForEnd(std::move(targets), 0.2f), &node());
}

engine::Routine NormalGameController::UpdateGridStatusForEnd(std::vector<HexagonGridType*> cells,
                                                             float time) {
    co_await engine::WaitSeconds{time};
    blocks_->DropCurrentPieceObject();
    Occupy(cells);
    useTool = false;
    ContinuousTimes = 0;
    AutoUpdateGridStatus(&cells);
}

engine::Routine NormalGameController::UpdateRectGridStatusForEnd(std::vector<GridType*> cells, float time) {
    co_await engine::WaitSeconds{time};
    blocks_->DropCurrentPieceObject();
    Occupy(cells);
    useTool = false;
    ContinuousTimes = 0;
    AutoUpdateRectGridStatus(&cells);
}

void NormalGameController::UpdateHandleStep() {
    if (!IsTutorial)
        return;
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
