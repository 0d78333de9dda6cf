// Dropping the held piece: its cells fly to the highest free cells of their lines, or the phone vibrates
// and the piece goes back to the slot; then the merge passes take over.
#include "board/block_creater.h"
#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"
#include "ui/button_manager.h"
#include "ui/handle_tips_controller.h"
#include "ui/sound_manager.h"

void NormalGameController::EndTouchControlForHex(engine::Vec2 /*finger*/) {
    HexBlock* piece = CurrentChosenHexBlock;
    if (!piece)
        return;
    LockMoveBlocks = true;
    if (CurrBlockObj) {
        engine()->tweens.Kill(CurrBlockObj);
        CurrBlockObj = nullptr;
    }
    ResetGrid(grids_->HexagonGridList);
    auto list = grids_->GetRelativeHexGridKVPList(*piece, grids_->LinePosX);
    if (!list) {
        Vibrate();
        LastBlockObj = piece->BlockObj;
        CurrentChosenHexBlock = nullptr;
        ReturnAnimation();
        return;
    }
    SetGameButtonsInteractable(false);
    SoundManager::Play(SoundManager::PutSource);
    UpdateHandleStep();
    std::vector<HexagonGridType*> targets;
    for (const HexGridKVP& kvp : *list) {
        kvp.HexGrid->Number = kvp.Number;
        targets.push_back(kvp.HexGrid);
        engine::Node* cell = piece->BlockObj->child(static_cast<size_t>(kvp.Order));
        engine()->tweens.Move(*cell, kvp.HexGrid->_Grid->position(), 0.25f)->SetEase(engine::Ease::InQuart);
    }
    engine()->routines.Start(UpdateGridStatusForEnd(std::move(targets), 0.25f), &node());
}

void NormalGameController::EndTouchControl() {
    Block* piece = CurrentChosenBlock;
    if (!piece)
        return;
    LockMoveBlocks = true;
    if (CurrBlockObj) {
        engine()->tweens.Kill(CurrBlockObj);
        CurrBlockObj = nullptr;
    }
    ResetGrid(grids_->GridList);
    auto list = grids_->GetRelativeGridKVPList(*piece, grids_->LinePosX);
    if (!list) {
        Vibrate();
        LastBlockObj = piece->BlockObj;
        CurrentChosenBlock = nullptr;
        ReturnAnimation();
        return;
    }
    SetGameButtonsInteractable(false);
    UpdateHandleStep();
    SoundManager::Play(SoundManager::PutSource);
    std::vector<GridType*> targets;
    for (const GridKVP& kvp : *list) {
        kvp.Grid->Number = kvp.Number;
        targets.push_back(kvp.Grid);
        engine::Node* cell = piece->BlockObj->child(static_cast<size_t>(kvp.Order));
        engine()->tweens.Move(*cell, kvp.Grid->_Grid->position(), 0.2f)->SetEase(engine::Ease::InQuart);
    }
    engine()->routines.Start(UpdateRectGridStatusForEnd(std::move(targets), 0.2f), &node());
}

engine::Routine NormalGameController::UpdateGridStatusForEnd(std::vector<HexagonGridType*> cells,
                                                             float time) {
    co_await engine::WaitSeconds{time};
    blocks_->DropCurrentPieceObject();
    for (HexagonGridType* cell : cells) {
        cell->GridStatus = 1;
        ShowLook(*cell, cell->Number);
    }
    useTool = false;
    ContinuousTimes = 0;
    AutoUpdateGridStatus(&cells);
}

engine::Routine NormalGameController::UpdateRectGridStatusForEnd(std::vector<GridType*> cells, float time) {
    co_await engine::WaitSeconds{time};
    blocks_->DropCurrentPieceObject();
    for (GridType* cell : cells) {
        cell->GridStatus = 1;
        ShowLook(*cell, cell->Number);
    }
    useTool = false;
    ContinuousTimes = 0;
    AutoUpdateRectGridStatus(&cells);
}

void NormalGameController::UpdateHandleStep() {
    if (!IsTutorial)
        return;
    HandleTipsController* tips = HandleTipsController::Instance;
    int step = tips ? tips->HandleStep : 0;
    OnlyRotate = false;
    if (step > 1) {
        IsTutorial = false;
        engine()->store().SetInt("IsTutorial", 1);
        if (tips) {
            tips->node().Destroy();
            tips->node().SetActive(false);
        }
        if (engine::Node* caption = ButtonManager::instance()->TutorialText)
            caption->SetActive(false);
        SetGameButtonsInteractable(true);
        return;
    }
    if (tips)
        tips->HandleStep = step + 1;
    if (step + 1 == 1)
        OnlyRotate = true;
}
