// The scene's work of a move that is not animation: the no-move test of every shape, and the strip and
// ceiling redraw on a full board (the rules' own passes are measured with the rules).
#include <benchmark/benchmark.h>

#include <array>

#include "app/main_scene.h"
#include "board/block_creater.h"
#include "board/normal_grid_creater.h"
#include "board/shape_tables.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"
#include "services/track_event.h"
#include "ui/button_manager.h"

namespace {

struct FullBoard {
    FullBoard() : eng(engine::EngineConfig{}) {
        OstraLib::TrackEvent::SetSink(nullptr);
        BuildMainScene(eng);
        eng.store().SetInt("IsTutorial", 1);
        ButtonManager::instance()->ClickHexagonModeBtn();
        for (int i = 0; i < 30; ++i)
            eng.Frame(1.0f / 60);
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

void BM_NoMoveTestAllShapes(benchmark::State& state) {
    std::array<int, 7> free = {0, 1, 0, 2, 0, 1, 0};
    std::vector<std::vector<CustomPosition>> shapes;
    for (int i = 1; i <= 4; ++i)
        shapes.push_back(HexagonShapeTable::GetCustomPositionStructs(
            HexagonShapeTable::GetShapes(HexagonShapeTable::GetBlockType(i))));
    for (auto _ : state)
        for (const auto& cells : shapes)
            benchmark::DoNotOptimize(BlockCreater::IsOutOfMoveForAllDirection(cells, free));
}
BENCHMARK(BM_NoMoveTestAllShapes);

void BM_NoMoveTestAllSquareShapes(benchmark::State& state) {
    std::array<int, 7> free = {0, 1, 0, 2, 0, 1, 0};
    for (auto _ : state)
        for (int i = 1; i <= 4; ++i)
            benchmark::DoNotOptimize(
                BlockCreater::IsOutOfMoveForAllDirection_Rect((*BlockCreater::GetBlockStructs(i))[0], free));
}
BENCHMARK(BM_NoMoveTestAllSquareShapes);

void BM_StripsAndCeilingsFullBoard(benchmark::State& state) {
    FullBoard board;
    for (auto _ : state) {
        board.controller->UpdateGridBoundarys();
        board.controller->UpdateLimitationPosys();
    }
}
BENCHMARK(BM_StripsAndCeilingsFullBoard);

}  // namespace
