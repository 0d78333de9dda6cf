/*
 * Brings what is drawn from the cells back in line with them: a drag ceiling for each line, the
 * strips joining equal neighbours, and the look of the cells themselves. Each of the drawing steps
 * is a template over HexOps or RectOps, and the plain methods only pick the board. Ceilings and
 * strips are worked out from the cells' GridStatus and Number, so those must be up to date first.
 * Without a grid the board steps return and change nothing.
 */
#include "play/board_upkeep.h"

#include <algorithm>

#include "board/cell_look.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "play/board_ops.h"
#include "rules/board_geometry.h"

namespace {

engine::Color StripColor(int number, const engine::SpriteRenderer* tile) {
    if (number == 9)
        return GlobalValue::NineBoundaryColor;
    return tile ? tile->color : engine::Color{};
}

void SetStrip(engine::SpriteRenderer* strip, bool shown, engine::Color color) {
    if (!strip)
        return;
    strip->visible = shown;
    if (shown)
        strip->color = color;
}

}  // namespace

// Walks each line from the top and stops at its first free cell. When none is free, lowest has
// ended on the bottom cell and the negative drop is added to it: a bottom cell at y -2 with a
// hexagon size of 1 gives -4.35.
template <class Ops>
void BoardUpkeep::DrawCeilings() {
    if (!stage_.grids)
        return;
    const rules::Geometry& geometry = rules::GeometryOf(Ops::kBoard);
    auto& cells = Ops::Cells(*stage_.grids);
    for (size_t line = 0; line < geometry.fromTop.size(); ++line) {
        const typename Ops::Cell* lowest = nullptr;
        bool found = false;
        for (int8_t id : geometry.fromTop[line]) {
            const typename Ops::Cell& cell = cells[static_cast<size_t>(id)];
            lowest = &cell;
            if (cell.GridStatus == 0) {
                currLimitationPosYs[line] = Ops::CeilingY(cell);
                found = true;
                break;
            }
        }
        if (!found && lowest)
            currLimitationPosYs[line] = Ops::CeilingY(*lowest) + Ops::FullLineDrop();
    }
}

void BoardUpkeep::UpdateLimitationPosys() {
    DrawCeilings<HexOps>();
}

void BoardUpkeep::UpdateRectLimitationPosys() {
    DrawCeilings<RectOps>();
}

// A cell writes only its own strips; the matching strip on the other side is drawn when the loop
// reaches that neighbour.
template <class Ops>
void BoardUpkeep::DrawGridStrips() {
    if (!stage_.grids)
        return;
    for (auto& cell : Ops::Cells(*stage_.grids)) {
        for (int d = 0; d < Ops::kDirections; ++d) {
            engine::SpriteRenderer* strip = cell.BoundaryRenderers[static_cast<size_t>(d)];
            if (cell.GridStatus == 0) {
                SetStrip(strip, false, {});
                continue;
            }
            const typename Ops::Cell* next = Ops::Neighbour(*stage_.grids, cell, d);
            if (!next)
                continue;
            // The neighbour's status is tested too, so an empty cell never joins, whatever its
            // Number holds.
            bool same = next->GridStatus == 1 && next->Number == cell.Number;
            SetStrip(strip, same, StripColor(cell.Number, cell.GridSpriteRenderer));
        }
    }
}

void BoardUpkeep::UpdateGridBoundarys() {
    DrawGridStrips<HexOps>();
}

void BoardUpkeep::UpdateRectGridBoundarys() {
    DrawGridStrips<RectOps>();
}

// Compares every pair of the piece's cells. On the hexagon lattice, equal cells at (0,0) and (0,1)
// light direction 2 of the first and direction 5 of the second. Strips left from earlier numbers
// stay lit unless HidePieceStrips runs first.
template <class Ops>
void BoardUpkeep::DrawPieceStrips(const typename Ops::Piece& piece) {
    size_t cells = std::min(Ops::PieceCells(piece), piece.BoundaryRenderersList.size());
    for (size_t i = 0; i < cells; ++i) {
        auto [x, y] = Ops::PieceCellAt(piece, i);
        int number = Ops::PieceNumber(piece, i);
        for (size_t d = 0; d < static_cast<size_t>(Ops::kDirections); ++d) {
            std::pair<int, int> next{x + Ops::kPieceSteps[d][0], y + Ops::kPieceSteps[d][1]};
            for (size_t j = 0; j < cells; ++j)
                if (j != i && Ops::PieceCellAt(piece, j) == next && Ops::PieceNumber(piece, j) == number)
                    SetStrip(piece.BoundaryRenderersList[i][d], true,
                             StripColor(number, piece.GridSpriteRenderers[i]));
        }
    }
}

// The neighbours lose all their strips, including those towards cells further away, so
// DrawGridStrips has to run before the unaffected ones show again.
template <class Ops>
void BoardUpkeep::HideStripsAround(typename Ops::Cell& cell) {
    HideStrips(cell.BoundaryRenderers);
    if (!stage_.grids)
        return;
    for (int d = 0; d < Ops::kDirections; ++d)
        if (typename Ops::Cell* next = Ops::Neighbour(*stage_.grids, cell, d))
            HideStrips(next->BoundaryRenderers);
}

// A game number of 0 or less becomes an empty cell with Number -1. Strips and ceilings are not
// touched here; a Redraw must follow.
void BoardUpkeep::ShowGameCells(const rules::State& game) {
    if (!stage_.grids)
        return;
    auto show = [&game](auto& cells) {
        for (auto& cell : cells) {
            int number = game.number[static_cast<size_t>(cell.GridID)];
            cell.GridStatus = number > 0 ? 1 : 0;
            cell.Number = number > 0 ? number : -1;
            cell.TempGridStatus = 0;
            ShowCellLook(cell);
        }
    };
    if (game.board == rules::Board::Hexagon)
        show(stage_.grids->HexagonGridList);
    else
        show(stage_.grids->GridList);
}

// The template bodies are defined in this source file, so these instantiations are what other
// source files link against.
template void BoardUpkeep::DrawCeilings<HexOps>();
template void BoardUpkeep::DrawCeilings<RectOps>();
template void BoardUpkeep::DrawGridStrips<HexOps>();
template void BoardUpkeep::DrawGridStrips<RectOps>();
template void BoardUpkeep::DrawPieceStrips<HexOps>(const HexBlock&);
template void BoardUpkeep::DrawPieceStrips<RectOps>(const Block&);
template void BoardUpkeep::HideStripsAround<HexOps>(HexagonGridType&);
template void BoardUpkeep::HideStripsAround<RectOps>(GridType&);
