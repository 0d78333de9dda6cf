// What the board builder and the piece creator tell the game that runs them, and the one value they ask
// of it. The play controller answers; the board never includes it. A board nobody runs (a test's bare
// builder) gets the do-nothing answers here.
#pragma once

#include "engine/scene/node.h"
#include "rules/game_state.h"

class Block;
class HexBlock;

// The per-board values of the game the builder started: read back for a restored game, the first-game
// values for a fresh one.
struct ModeSettings {
    static constexpr int kFirstNumberCap = 5;
    static constexpr int kFirstToolPrice = 25;

    // A price read back from the settings store: missing, damaged or not one of the prices a game can reach,
    // it is the first price, so a lost store never makes the tools free (0 doubles to 0). The same rule as
    // the saved game's.
    static int StoredPrice(int stored) { return rules::IsPrice(stored) ? stored : kFirstToolPrice; }
    // A tool's price after a use: the rules' doubling.
    static int NextPrice(int price) { return rules::NextPrice(price); }

    int numberCap = kFirstNumberCap;
    int hammerPrice = kFirstToolPrice;
    int refreshPrice = kFirstToolPrice;
    int withdrawPrice = kFirstToolPrice;
};

class GameHost {
  public:
    virtual ~GameHost() = default;

    // The builder is about to build: the tools can be used again.
    virtual void BoardStarting() {}
    // The cells stand, empty or restored, and the mode's values are read.
    virtual void BoardBuilt(const ModeSettings& /*settings*/) {}
    // Exclusive upper bound of the numbers of new pieces.
    virtual int NumberCap() const { return ModeSettings::kFirstNumberCap; }
    // The game as the rules keep it, which the next piece is drawn for; none: the board's cells are all
    // there is.
    virtual const rules::State* KeptGame() const { return nullptr; }
    // The first piece of the game is about to be made: the score starts.
    virtual void FirstPieceComing() {}
    // A new waiting piece stands in the slot, its strips still to draw.
    virtual void PieceShown(const Block& /*piece*/) {}
    virtual void PieceShown(const HexBlock& /*piece*/) {}
    // The waiting piece is to be saved; a tool's refresh adds no withdraw history.
    virtual void PieceReady(bool /*isUseTool*/) {}
    // The waiting piece's scene object is going: nothing may reach it any more.
    virtual void PieceObjectGone(const engine::Node* /*pieceObj*/) {}
    // The waiting piece record is replaced.
    virtual void PieceGone(const Block* /*piece*/) {}
    virtual void PieceGone(const HexBlock* /*piece*/) {}
    // No piece shape fits the board in any turn: the game is over.
    virtual void NoMoveLeft() {}
    // A refreshed piece has settled: the tools take presses again.
    virtual void PieceSettled() {}

    // The host of a board nobody runs.
    static GameHost& None() {
        static GameHost none;
        return none;
    }
};
