// The neighbours of a cell on each board, and how each board's piece turns and tells its numbers.
#include "play/board_ops.h"

#include "board/shape_tables.h"
#include "play/normal_game_controller.h"

// Computes the neighbour's key, drops keys outside the board's shape, then accepts the cell found
// only if it carries that very key.
HexagonGridType* HexOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    CustomKey key = NormalGameController::ReturnSpecificDirectionCustomPosition(direction, cell.CustomKey);
    if (!GridCreater::ChooseToShow(key.x, key.y))
        return nullptr;
    HexagonGridType* next = grids.HexCellAt(key.x, key.y);
    return next && next->CustomKey == key ? next : nullptr;
}

GridType* RectOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    // A negative id means there is no cell in that direction; any other is an index into GridList.
    int id = NormalGameController::ReturnSpecificDirectionId(direction, cell.GridID);
    return id < 0 ? nullptr : &grids.GridList[static_cast<size_t>(id)];
}

void HexOps::TurnModel(HexBlock& piece) {
    *piece.CustomPositions = CustomPosition::RotateLeft(*piece.CustomPositions);
}

int HexOps::PieceNumber(const HexBlock& piece, size_t i) {
    // Numbers are keyed by child node, so child i must be cell i of the piece. A child with no
    // entry gives 0.
    auto it = piece.BlockNumberDic.find(piece.BlockObj->child(i));
    return it == piece.BlockNumberDic.end() ? 0 : it->second;
}

void RectOps::TurnModel(Block& piece) {
    const auto& turns = *piece.BlockStructList;
    // Wraps to the first turn after the last: with four turns, index 3 goes to 0.
    piece.CurrentStructIndex = (piece.CurrentStructIndex + 1) % static_cast<int>(turns.size());
    piece.CurrentBlockStruct = turns[static_cast<size_t>(piece.CurrentStructIndex)];
    // The dictionary is keyed by position, so entries from before the turn would linger if it were
    // not emptied. Number k stays with cell k; only the position changes.
    piece.SubBlockPositionDic.clear();
    for (size_t k = 0; k < piece.SubBlockPosition.size(); ++k) {
        ArrayIndex turned = RotateLeft(piece.CurrentBlockStruct, piece.SubBlockPosition[k]);
        piece.SubBlockPosition[k] = turned;
        piece.SubBlockPositionDic[{turned.x, turned.y}] = piece.Numbers[k];
    }
    piece.OffSetPos = Block::GetOffSetPos(piece.CurrentBlockStruct);
}
