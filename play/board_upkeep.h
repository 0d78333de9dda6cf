// The board's upkeep between moves: the drag ceiling of every line, the boundary strips between equal
// neighbours (on the board and inside the waiting piece), and the cells showing the kept game.
#pragma once

#include <array>

#include "play/play_stage.h"
#include "rules/game_state.h"

class BoardUpkeep {
  public:
    explicit BoardUpkeep(PlayStage& stage) : stage_(stage) {}

    // Drag ceiling per line (index line + 3 on the hexagon board, line on the square board).
    std::array<float, 7> currLimitationPosYs{};
    // The lowest height index of each hexagon line -3..3.
    static constexpr std::array<int, 7> YBottomIndexsArray = {-1, -1, -2, -2, -3, -3, -4};

    // Drag ceiling of each line: the world y of its first free cell from the top; a full line gets a
    // ceiling below its lowest cell, so a piece can never be dragged into it.
    void UpdateLimitationPosys();
    void UpdateRectLimitationPosys();
    // Shows the boundary strips between equal neighbours; board edges are left as they are.
    void UpdateGridBoundarys();
    void UpdateRectGridBoundarys();
    template <class Ops>
    void DrawCeilings();
    template <class Ops>
    void DrawGridStrips();
    // The board changed under the ceilings and the strips: both are drawn again.
    template <class Ops>
    void Redraw() {
        DrawCeilings<Ops>();
        DrawGridStrips<Ops>();
    }
    // Shows the strips between equal cells inside the piece; never hides any.
    template <class Ops>
    void DrawPieceStrips(const typename Ops::Piece& piece);
    template <class Piece>
    static void HidePieceStrips(const Piece& piece) {
        for (const auto& strips : piece.BoundaryRenderersList)
            for (auto* strip : strips)
                if (strip)
                    strip->visible = false;
    }
    // Hides the strips of a cell and of its neighbours.
    template <class Ops>
    void HideStripsAround(typename Ops::Cell& cell);
    // Every cell of the board shows the game's number at once.
    void ShowGameCells(const rules::State& game);

  private:
    PlayStage& stage_;
};
