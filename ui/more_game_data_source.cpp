// The ready rows of the more-games list.
#include "ui/more_game_data_source.h"

MoreGameDataSource& MoreGameDataSource::instance() {
    static MoreGameDataSource source;
    return source;
}

void MoreGameDataSource::AddMoreGameCell(MoreGameCellInfo cellInfo) {
    cellList.push_back(std::move(cellInfo));
    if (changed)
        changed();
}
