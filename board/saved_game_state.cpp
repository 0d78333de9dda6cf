// Saved-game records to rules states and back; the cell order is the same on both sides.
#include "board/saved_game_state.h"

#include <algorithm>
#include <memory>

namespace {

int SanePrice(int price) {
    return rules::IsPrice(price) ? price : rules::kFirstPrice;
}

// Both boards share this reader; `board` matters only for how many cells the piece must have. Each
// part of the record is checked on its own, so a bad cell or piece is dropped while the rest of
// the game is kept.
rules::State FromRecord(rules::Board board, const std::vector<GridData>& cells, const BlockData* piece,
                        const SavedGameSettings& settings) {
    rules::State state;
    state.board = board;
    // Cells past kCells are ignored, and a short list leaves the remaining cells as State starts
    // them. A cell needs both status 1 and a number from 1 to 9: status 1 with 12, or status 0
    // with 5, reads as empty.
    for (size_t id = 0; id < cells.size() && id < static_cast<size_t>(rules::kCells); ++id)
        state.number[id] = cells[id].GridStatus == 1 && cells[id].Number >= 1 && cells[id].Number <= 9
                               ? static_cast<int8_t>(cells[id].Number)
                               : rules::kEmpty;
    if (piece && piece->BlockTypeIndex >= 1 && piece->BlockTypeIndex <= rules::kShapes) {
        rules::Piece p;
        p.shape = static_cast<int8_t>(piece->BlockTypeIndex);
        // The length is compared before any number is written, so an overlong list cannot index
        // past the piece's cells.
        bool whole = static_cast<int>(piece->NumberArray.size()) == p.CellCount(board);
        for (size_t k = 0; whole && k < piece->NumberArray.size(); ++k) {
            int n = piece->NumberArray[k];
            whole = n >= 1 && n <= 9;
            // An out-of-range number is still narrowed and stored here, but `whole` is then false,
            // which ends the loop and discards p.
            p.numbers[k] = static_cast<int8_t>(n);
        }
        if (whole)
            state.piece = p;
    }
    state.cap = settings.cap < 1 ? rules::kFirstCap : std::min(settings.cap, rules::kTopCap);
    state.prices = {SanePrice(settings.prices.hammer), SanePrice(settings.prices.refresh),
                    SanePrice(settings.prices.withdraw)};
    state.continued = settings.continued;
    state.score = settings.score;
    state.best = settings.best;
    state.coins = settings.coins;
    return state;
}

// An empty cell is written as status 0 with number -1, a 7 as status 1 with number 7; FromRecord
// turns both back into the same state.
std::vector<GridData> CellRecords(const rules::State& state) {
    std::vector<GridData> cells;
    cells.reserve(rules::kCells);
    for (int8_t n : state.number)
        cells.emplace_back(n == rules::kEmpty ? 0 : 1, n == rules::kEmpty ? -1 : n);
    return cells;
}

std::shared_ptr<const BlockData> PieceRecord(const rules::State& state) {
    if (state.piece.shape == 0)
        return std::make_shared<const BlockData>();
    int count = state.piece.CellCount(state.board);
    // Only the cells the shape uses are copied. FromRecord demands exactly that many numbers, so
    // writing unused entries as well would lose the piece on the next load.
    std::vector<int> numbers(state.piece.numbers.begin(), state.piece.numbers.begin() + count);
    return std::make_shared<const BlockData>(std::move(numbers), state.piece.shape);
}

}  // namespace

rules::State StateFromSaved(const HexDataList& record, const SavedGameSettings& settings) {
    return FromRecord(rules::Board::Hexagon, record.HexGridDatas, record.HexBlockData.get(), settings);
}

rules::State StateFromSaved(const RectDataList& record, const SavedGameSettings& settings) {
    return FromRecord(rules::Board::Square, record.GridDatas, record.BlockDatas.get(), settings);
}

// The record holds only cells and piece; cap, prices, continue flag, score, best and coins must be
// stored separately and come back through SavedGameSettings.
HexDataList ToHexDataList(const rules::State& state) {
    return {CellRecords(state), PieceRecord(state)};
}

RectDataList ToRectDataList(const rules::State& state) {
    return {CellRecords(state), PieceRecord(state)};
}
