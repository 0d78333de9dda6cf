// The neighbours of a cell on each board, and how each board's piece turns and tells its numbers.
#include "play/board_ops.h"

#include "board/shape_tables.h"

// Directions go round the cell, so opposite ones are three apart: 0 is x - 1 and 3 is x + 1. An
// unknown direction gives (-11, -11).
CustomKey ReturnSpecificDirectionCustomPosition(int direction, CustomKey k) {
    switch (direction) {
        case 0:
            return {k.x - 1, k.y};
        case 1:
            return {k.x - 1, k.y + 1};
        case 2:
            return {k.x, k.y + 1};
        case 3:
            return {k.x + 1, k.y};
        case 4:
            return {k.x + 1, k.y - 1};
        case 5:
            return {k.x, k.y - 1};
        default:
            return {-11, -11};
    }
}

int ReturnSpecificDirectionId(int direction, int id) {
    int line = GridType::GetRowNum(id), row = GridType::GetColumnNum(id);
    switch (direction) {
        case 0:
            return line - 1 < 0 ? -1 : GridType::GetID(line - 1, row);
        case 1:
            return row - 1 < 0 ? -1 : GridType::GetID(line, row - 1);
        case 2:
            return line + 1 > 6 ? -1 : GridType::GetID(line + 1, row);
        case 3:
            return row + 1 > 8 ? -1 : GridType::GetID(line, row + 1);
        default:
            return -1;
    }
}

HexagonGridType* HexOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    CustomKey key = ReturnSpecificDirectionCustomPosition(direction, cell.CustomKey);
    if (!GridCreater::ChooseToShow(key.x, key.y))
        return nullptr;
    HexagonGridType* next = grids.HexCellAt(key.x, key.y);
    // The cell found must carry the very key asked for; otherwise there is no neighbour.
    return next && next->CustomKey == key ? next : nullptr;
}

GridType* RectOps::Neighbour(NormalGridCreater& grids, const Cell& cell, int direction) {
    int id = ReturnSpecificDirectionId(direction, cell.GridID);
    // The test comes before the cast, which would turn -1 into a huge index.
    return id < 0 ? nullptr : &grids.GridList[static_cast<size_t>(id)];
}

void HexOps::TurnModel(HexBlock& piece) {
    *piece.CustomPositions = CustomPosition::RotateLeft(*piece.CustomPositions);
}

int HexOps::PieceNumber(const HexBlock& piece, size_t i) {
    // Numbers are looked up by the child node, not by i itself; a child without an entry counts as
    // 0.
    auto it = piece.BlockNumberDic.find(piece.BlockObj->child(i));
    return it == piece.BlockNumberDic.end() ? 0 : it->second;
}

void RectOps::TurnModel(Block& piece) {
    const auto& turns = *piece.BlockStructList;
    // Wraps after the last turn: with four turns, index 3 goes to 0. The list must not be empty.
    piece.CurrentStructIndex = (piece.CurrentStructIndex + 1) % static_cast<int>(turns.size());
    piece.CurrentBlockStruct = turns[static_cast<size_t>(piece.CurrentStructIndex)];
    // The map is keyed by position, so entries from before the turn would linger if it were not
    // cleared. Each sub-block keeps its index k, and with it its number, while its position
    // changes. RotateLeft is given the struct already turned, so that must be set first.
    piece.SubBlockPositionDic.clear();
    for (size_t k = 0; k < piece.SubBlockPosition.size(); ++k) {
        ArrayIndex turned = RotateLeft(piece.CurrentBlockStruct, piece.SubBlockPosition[k]);
        piece.SubBlockPosition[k] = turned;
        piece.SubBlockPositionDic[{turned.x, turned.y}] = piece.Numbers[k];
    }
    piece.OffSetPos = Block::GetOffSetPos(piece.CurrentBlockStruct);
}
