// Setting up a board in a test: numbers go into the game the play controller keeps, and the board shows
// them at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "play/normal_game_controller.h"

// Puts `number` into cell `id` of the running game (-1 frees it).
inline void PutNumber(int id, int number) {
    NormalGameController& controller = *NormalGameController::instance();
    rules::State game = controller.Game();
    game.number[static_cast<size_t>(id)] = static_cast<int8_t>(number);
    controller.TakeGame(game);
}
