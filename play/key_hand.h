// The keys of the game screen as a hand on the board: R and Tab turn the waiting piece, the arrows hover it
// over a line and Up or Space drop it there, or with the hammer armed the arrows move a target over the
// cells and Space or Enter strike it. Every action goes the way a finger's would, through the controller.
#pragma once

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/routine/routine_runner.h"

class NormalGameController;
namespace engine {
class Node;
}

class KeyHand {
  public:
    explicit KeyHand(NormalGameController& game) : game_(game) {}

    void Take(engine::Key key);
    // The waiting piece turns as a tap on it would turn it.
    void Turn();
    // The hammer's target goes back to its size and is forgotten (the hammer was put away).
    void ClearTarget();

  private:
    // Left and Right: the waiting piece hovers over the next line that way (counted from the middle
    // line when it is taken) with its landing preview, as a drag over that line shows it.
    void Aim(int step);
    // Up and Space: the aimed piece drops as a finger let go over its line would drop it.
    void Drop();
    // With the hammer armed: the target (the cell shown larger) moves to the nearest cell that way,
    // starting on the first taken cell; Space or Enter strikes it as a tap on that cell would.
    void MoveTarget(engine::Vec2 direction);
    void Strike();
    engine::Node* TargetTile();
    // After a key turn of a hovering piece: once the turn has played, the piece hovers over its line again
    // with the preview of its new shape.
    engine::Routine HoverAgainAfterTurn(const engine::Node* piece);

    NormalGameController& game_;
    // The piece the keys hover over the board, and the line it hovers over.
    const engine::Node* piece_ = nullptr;
    int line_ = 3;
    // The hammer's target (an index into the board's cells, -1 for none), and its tile's scale before it
    // was shown larger.
    int target_ = -1;
    engine::Vec2 targetScale_{1, 1};
};
