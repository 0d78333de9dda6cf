// The board queries that run every frame of a drag: landing cells, line hits, the cell under a finger.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main_scene.h"
#include "board/global_value.h"
#include "board/normal_grid_creater.h"
#include "engine/core/engine.h"
#include "services/track_event.h"
#include "ui/button_manager.h"

namespace {

// Setup stays outside the timed loops and its order matters: the scene is built, the click picks
// the mode, one frame runs, and only then is the grid creator looked up, so the pointer kept is
// the one standing after that frame.
struct Game {
    explicit Game(GameMode mode) : eng(engine::EngineConfig{}) {
        OstraLib::TrackEvent::SetSink(nullptr);
        BuildMainScene(eng);
        if (mode == GameMode::Hexagon)
            ButtonManager::instance()->ClickHexagonModeBtn();
        else
            ButtonManager::instance()->ClickRectModeBtn();
        eng.Frame(1.0f / 60);
        grids = NormalGridCreater::instance();
    }
    // A four-cell piece over the middle lines, as while dragging.
    engine::Node& MakePiece(float scale) {
        engine::Node& piece = eng.scene().root().CreateChild("Piece");
        piece.SetLocalScale({scale, scale});
        // Steps of (2.05, 1.175) per column and 2.35 per row put these at (0,1), (1,0), (1,1) and
        // (2,0) of the hexagon lattice; taking off 2.05 below centres x on the piece, at -2.05, 0,
        // 0 and 2.05.
        const float cells[4][2] = {{0, 2.35f}, {2.05f, 1.175f}, {2.05f, 3.525f}, {4.1f, 2.35f}};
        for (auto& c : cells)
            piece.CreateChild("Cell").SetLocalPosition({c[0] - 2.05f, c[1], 0});
        return piece;
    }
    engine::Engine eng;
    NormalGridCreater* grids;
};

void BM_HexLanding(benchmark::State& state) {
    Game game(GameMode::Hexagon);
    engine::Node& piece = game.MakePiece(GlobalValue::HexNormalSize);
    BlockNumberMap numbers;
    for (size_t i = 0; i < piece.childCount(); ++i)
        numbers[piece.child(i)] = int(i) + 1;
    // The constructor takes its cells from the piece's children and merely stores the position
    // list, so an empty one is enough to build it.
    HexBlock block(&piece, std::make_shared<std::vector<CustomPosition>>(), numbers, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.grids->GetRelativeHexGridKVPList(block, game.grids->LinePosX));
}
BENCHMARK(BM_HexLanding);

void BM_RectLanding(benchmark::State& state) {
    Game game(GameMode::Rectangle);
    engine::Node& piece = game.MakePiece(GlobalValue::rectNormalSize);
    BlockNumberMap numbers;
    for (size_t i = 0; i < piece.childCount(); ++i)
        numbers[piece.child(i)] = int(i) + 1;
    // Four ones match the four children: down column 0, then column 1, the cells (0,0), (0,1),
    // (1,0) and (1,1) get the numbers 1 to 4.
    Block block({{1, 1}, {1, 1}}, 0, nullptr, &piece, 3, numbers);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.grids->GetRelativeGridKVPList(block, game.grids->LinePosX));
}
BENCHMARK(BM_RectLanding);

void BM_LineHits(benchmark::State& state) {
    Game game(GameMode::Hexagon);
    engine::Node& piece = game.MakePiece(GlobalValue::HexNormalSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.grids->GetGridLinePositionList(piece, game.grids->LinePosX, 0.538125f));
}
BENCHMARK(BM_LineHits);

void BM_CellUnderFinger(benchmark::State& state) {
    Game game(GameMode::Hexagon);
    // Taken before the loop so that the lookup alone is timed; the list must not be empty.
    engine::Vec2 lastCell = game.grids->HexagonGridList.back().Position;
    for (auto _ : state)
        benchmark::DoNotOptimize(game.grids->GetHexGrid(lastCell));
}
BENCHMARK(BM_CellUnderFinger);

}  // namespace
