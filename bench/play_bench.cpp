// The scene's work of a move that is not animation: the strip and ceiling redraw on a full board (the
// rules' own passes and no-move test are measured with the rules).
#include <benchmark/benchmark.h>

#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "hexagon_scene.h"
#include "play/normal_game_controller.h"

namespace {

struct FullBoard {
    FullBoard() : eng(engine::EngineConfig{}) {
        StartHexagonBoard(eng, 30);
        grids = NormalGridCreater::instance();
        controller = NormalGameController::instance();
        // A checkerboard of 1..4 with no group of three, except three 5s at the bottom of line 0.
        for (auto& c : grids->HexagonGridList) {
            c.GridStatus = 1;
            c.Number = 1 + (c.CustomKey.x + 3 + 2 * (c.CustomKey.y + 4)) % 4;
        }
        for (int y : {-2, -1, 0})
            grids->HexCellAt(0, y)->Number = 5;
    }
    engine::Engine eng;
    NormalGridCreater* grids;
    NormalGameController* controller;
};

void BM_StripsAndCeilingsFullBoard(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state) {
        board.controller->Upkeep().UpdateGridBoundarys();
        board.controller->Upkeep().UpdateLimitationPosys();
    }
}
BENCHMARK(BM_StripsAndCeilingsFullBoard);

}  // namespace
