// A theme change on the live game: the board's slots and the numbers of the board and the waiting piece
// take the theme's colours.
#pragma once

class NormalGridCreater;
class NormalBlockCreater;

void RecolourBoard(NormalGridCreater& grids, NormalBlockCreater& blocks);
