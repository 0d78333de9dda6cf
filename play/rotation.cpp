// Turning the waiting piece: a sixth of a turn on the hexagon board, a quarter on the square board. The
// model turns at once; the looks follow in 0.15 s with every number kept upright.
#include "board/block_creater.h"
#include "board/global_value.h"
#include "board/shape_tables.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"

namespace {

// Turns the piece by `degrees` (negative: clockwise) and each cell back, so the numbers stay upright.
void TurnLooks(engine::Engine& eng, engine::Node& piece, float degrees, std::function<void()> done) {
    eng.tweens
        .Value([&piece] { return piece.localRotation(); }, [&piece](float v) { piece.SetLocalRotation(v); },
               piece.localRotation() + degrees, 0.15f, &piece)
        ->OnComplete(std::move(done));
    for (size_t i = 0; i < piece.childCount(); ++i) {
        engine::Node* cell = piece.child(i);
        eng.tweens.Value([cell] { return cell->localRotation(); },
                         [cell](float v) { cell->SetLocalRotation(v); }, cell->localRotation() - degrees,
                         0.15f, cell);
    }
}

}  // namespace

void NormalGameController::RotateCurrentHexBlock(HexBlock* block) {
    if (!block)
        return;
    LockMoveBlocks = true;
    engine()->routines.Start(ReactiveLockMoveBlocks(0.18f), &node());
    ResetBlockBoundarys(*block);
    TurnLooks(*engine(), *block->BlockObj, -60, [this, block] {
        UpdateBlockBoundarys(*block);
        CurrentChosenHexBlock = nullptr;
        LastBlockObj = nullptr;
        CurrBlockObj = nullptr;
    });
    *block->CustomPositions = CustomPosition::RotateLeft(*block->CustomPositions);
    TurnGame();
}

void NormalGameController::RotateCurrentBlock(Block* block) {
    if (!block)
        return;
    LockMoveBlocks = true;
    ResetRectBlockBoundarys(*block);
    engine()->routines.Start(ReactiveLockMoveBlocks(0.18f), &node());
    const auto& list = *block->BlockStructList;
    block->CurrentStructIndex = (block->CurrentStructIndex + 1) % static_cast<int>(list.size());
    block->CurrentBlockStruct = list[static_cast<size_t>(block->CurrentStructIndex)];
    block->SubBlockPositionDic.clear();
    for (size_t k = 0; k < block->SubBlockPosition.size(); ++k) {
        ArrayIndex turned = RotateLeft(block->CurrentBlockStruct, block->SubBlockPosition[k]);
        block->SubBlockPosition[k] = turned;
        block->SubBlockPositionDic[{turned.x, turned.y}] = block->Numbers[k];
    }
    block->OffSetPos = Block::GetOffSetPos(block->CurrentBlockStruct);
    TurnGame();
    TurnLooks(*engine(), *block->BlockObj, -90, [this, block] {
        UpdateRectBlockBoundarys(*block);
        CurrBlockObj = nullptr;
        LastBlockObj = nullptr;
        CurrentChosenBlock = nullptr;
    });
}

// R or Tab: the waiting piece turns as a tap on it would turn it.
void NormalGameController::TurnPieceByKey() {
    if (LockMoveBlocks || gameEnded || GameOver || isDraging || !blocks_)
        return;
    HexBlock* hex = GlobalValue::Hexagon() ? blocks_->CurrentHexBlock.get() : nullptr;
    Block* square = GlobalValue::Hexagon() ? nullptr : blocks_->CurrentBlock.get();
    if ((hex && !hex->BlockObj) || (square && !square->BlockObj) || (!hex && !square))
        return;
    if (IsTutorial && screen().TutorialStep() == 1)
        UpdateHandleStep();
    screen().Play(GameSound::Rotate);
    if (hex)
        RotateCurrentHexBlock(hex);
    else
        RotateCurrentBlock(square);
}
