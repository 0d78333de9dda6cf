// A game as a value: the 63 cells, the waiting piece, score, cap, coins, prices and the end flags.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/board_geometry.h"
#include "rules/piece_shapes.h"

namespace rules {

inline constexpr int8_t kEmpty = -1;  // the number of a free cell
inline constexpr int kBomb = 10;      // a merge of nines makes it; it clears its band at once
inline constexpr int kFirstCap = 5;   // new pieces carry 1..cap - 1
inline constexpr int kTopCap = 10;
inline constexpr int kFirstPrice = 25;
inline constexpr int kPointsPerCoin = 100;

// The piece waiting in the slot. shape 0: none (while the game is over).
struct Piece {
    int8_t shape = 0;  // 1..4
    int8_t turn = 0;   // taps since it came, modulo the shape's turns
    std::array<int8_t, kMaxPieceCells> numbers{};

    int CellCount(Board board) const { return shape == 0 ? 0 : ShapeOf(board, shape).cellCount; }
    const ShapeTurn& Cells(Board board) const {
        return ShapeOf(board, shape).turn[static_cast<size_t>(turn)];
    }
    bool operator==(const Piece&) const = default;
};

// Tool prices start at 25 and double with every use, up to the highest: one doubling more would pass
// the top of an int.
inline constexpr int kHighestPrice = kFirstPrice << 26;

constexpr int NextPrice(int price) {
    return price >= kHighestPrice / 2 ? kHighestPrice : price * 2;
}

inline bool IsPrice(int price) {
    if (price < kFirstPrice || price % kFirstPrice != 0)
        return false;
    int doublings = price / kFirstPrice;
    return (doublings & (doublings - 1)) == 0;
}

struct Prices {
    int hammer = kFirstPrice, refresh = kFirstPrice, withdraw = kFirstPrice;
    bool operator==(const Prices&) const = default;
};

struct State {
    Board board = Board::Hexagon;
    std::array<int8_t, kCells> number;  // kEmpty or 1..9 (10 only in the middle of a move)
    Piece piece;
    int score = 0;
    int best = 0;
    int cap = kFirstCap;
    int coins = 0;
    Prices prices;
    bool continued = false;       // this game has had its one continue
    bool gameOver = false;        // no shape fits: the slot is empty
    int coinPoints = 0;           // points not yet paid out as coins; every full hundred is one coin
    int8_t lastTarget = kNoCell;  // the cell the last merge grew: coins fly from there

    State() { number.fill(kEmpty); }
    bool Occupied(int cell) const { return number[static_cast<size_t>(cell)] != kEmpty; }
    bool operator==(const State&) const = default;
};

// The withdraw history: the state after every completed move, oldest first. A withdraw goes back to the
// cells and piece of the entry before the latest.
using History = std::vector<State>;

// Free cells per line, packed for the no-move test.
LineCounts FreeCounts(const State& state);

}  // namespace rules
