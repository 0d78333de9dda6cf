/*
 * Repaints a running game in the theme's colours: the slots and number labels of both boards, then
 * the labels of whichever waiting piece exists. The colours are read from GridCreater and
 * GameController at the moment of the call, so they have to be set before it. A label whose number
 * is 9 keeps the colour it has.
 */
#include "play/board_theme.h"

#include "board/block_creater.h"
#include "board/grid_creater.h"
#include "board/normal_grid_creater.h"
#include "engine/scene/sprite.h"
#include "play/game_controller.h"

namespace {

template <class Cell>
void Recolour(std::vector<Cell>& cells) {
    for (Cell& cell : cells) {
        if (cell._Grid)
            if (auto* slot = cell._Grid->template Get<engine::SpriteRenderer>())
                slot->color = GridCreater::CurrGridColor;
        if (cell.NumberText && cell.Number != 9)
            cell.NumberText->color = GameController::CurrTextColor;
    }
}

// Each child of the piece is a cell, and that cell's first child carries its label. The two kinds
// of piece store their numbers differently, so the caller passes the lookup.
void RecolourPiece(engine::Node* pieceObj, const std::function<int(const engine::Node*)>& numberOf) {
    if (!pieceObj)
        return;
    for (const auto& cell : pieceObj->children()) {
        engine::Node* label = cell->child(0);
        auto* text = label ? label->Get<engine::TextMesh>() : nullptr;
        if (text && numberOf(cell.get()) != 9)
            text->color = GameController::CurrTextColor;
    }
}

}  // namespace

void RecolourBoard(NormalGridCreater& grids, NormalBlockCreater& blocks) {
    Recolour(grids.HexagonGridList);
    Recolour(grids.GridList);
    if (const HexBlock* piece = blocks.CurrentHexBlock.get())
        RecolourPiece(piece->BlockObj, [piece](const engine::Node* cell) {
            auto it = piece->BlockNumberDic.find(cell);
            return it == piece->BlockNumberDic.end() ? 0 : it->second;
        });
    if (const Block* piece = blocks.CurrentBlock.get()) {
        const engine::Node* obj = piece->BlockObj;
        // Square numbers are stored by index, so the cell's place among the children is its index.
        // A place past the end of Numbers gives 0, which is not 9, and the label is recoloured.
        RecolourPiece(piece->BlockObj, [piece, obj](const engine::Node* cell) {
            size_t i = 0;
            while (i < obj->childCount() && obj->child(i) != cell)
                ++i;
            return i < piece->Numbers.size() ? piece->Numbers[i] : 0;
        });
    }
}
