// Setting up a board in a test: numbers go into the game the play controller keeps, and the board shows
// them at once; the waiting piece let go over a line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/block_creater.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"

// Puts `number` into cell `id` of the running game (-1 frees it).
inline void PutNumber(int id, int number) {
    NormalGameController& controller = *NormalGameController::instance();
    rules::State game = controller.Game();
    game.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    controller.TakeGame(game);
}

// The running game's cap of new numbers becomes `cap`.
inline void SetCap(NormalGameController& controller, int cap) {
    rules::State game = controller.Game();
    game.cap = cap;
    controller.TakeGame(game);
}

// Lets the waiting piece go at world x over the board, as a finger lifted there would; the move plays on.
inline void DropWaitingPiece(float x = 0) {
    NormalGameController& controller = *NormalGameController::instance();
    NormalBlockCreater& blocks = *NormalBlockCreater::instance();
    controller.CurrentChosenHexBlock = blocks.CurrentHexBlock.get();
    controller.CurrentChosenBlock = blocks.CurrentBlock.get();
    engine::Node* piece =
        blocks.CurrentHexBlock ? blocks.CurrentHexBlock->BlockObj : blocks.CurrentBlock->BlockObj;
    piece->SetPosition({x, 2, 0});
    if (blocks.CurrentHexBlock)
        controller.Drop().EndTouchControlForHex({x, 2});
    else
        controller.Drop().EndTouchControl();
}

// How many cells of `cells` hold a number.
template <class Cells>
int TakenCells(const Cells& cells) {
    int taken = 0;
    for (const auto& cell : cells)
        taken += cell.GridStatus;
    return taken;
}

// How many cells of either board hold a number.
inline int TakenCells() {
    NormalGridCreater& grids = *NormalGridCreater::instance();
    return TakenCells(grids.HexagonGridList) + TakenCells(grids.GridList);
}

// How many cells of the hexagon board hold a number.
inline int TakenHexCells() {
    return TakenCells(NormalGridCreater::instance()->HexagonGridList);
}
