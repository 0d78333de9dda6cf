// The saved-game records and the settings kept beside them, to and from the rules' game state.
#pragma once

#include "board/game_data.h"
#include "rules/game_state.h"

// What the settings store keeps for the game in progress, beside its file.
struct SavedGameSettings {
    int cap = rules::kFirstCap;  // "HexCurrLimitation" / "RectCurrLimitation"
    rules::Prices prices;        // the three tool price keys of the mode
    bool continued = false;      // "HEXCURRENTREBORN" / "RECTCURRENTREBORN"
    int score = 0;               // "CurrHex" / "CurrRect"
    int best = 0;                // "HexBest" / "RectBest"
    int coins = 0;               // "TotalCoinCount"
};

// The state of a saved game. A piece record that is not a whole piece of its shape gives no piece
// (shape 0): the caller draws a first piece, as a new game does. A cap outside 1..10 (a damaged store)
// becomes 5 below and 10 above; a price that is not 25 doubled some times becomes 25.
rules::State StateFromSaved(const HexDataList& record, const SavedGameSettings& settings);
rules::State StateFromSaved(const RectDataList& record, const SavedGameSettings& settings);

// The records of a state, as the game writes them: cell records in cell order and the piece record.
HexDataList ToHexDataList(const rules::State& state);
RectDataList ToRectDataList(const rules::State& state);
