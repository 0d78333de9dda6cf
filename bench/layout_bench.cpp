// The interface layout of the game screen: a layout made anew, and one reused because nothing changed.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "engine/scene/scene.h"
#include "hexagon_scene.h"

namespace {

struct GameScreen {
    // 120 frames of a sixtieth of a second pass two seconds of game time before any timing.
    GameScreen() : eng(engine::EngineConfig{}) { StartHexagonBoard(eng, 120); }
    engine::Engine eng;
};

void BM_LayoutGameScreenAnew(benchmark::State& state) {
    GameScreen screen;
    engine::Scene& scene = screen.eng.scene();
    for (auto _ : state) {
        // Clearing the flag before each pass forces a new layout; otherwise later passes could
        // reuse the last one, as in the unchanged case.
        scene.laidOut.valid = false;
        benchmark::DoNotOptimize(engine::LayoutInterface(scene, screen.eng.screenSize()));
    }
}
BENCHMARK(BM_LayoutGameScreenAnew);

void BM_LayoutGameScreenUnchanged(benchmark::State& state) {
    GameScreen screen;
    engine::Scene& scene = screen.eng.scene();
    // One layout made beforehand lets even the first timed call find one to reuse.
    engine::LayoutInterface(scene, screen.eng.screenSize());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::LayoutInterface(scene, screen.eng.screenSize()));
}
BENCHMARK(BM_LayoutGameScreenUnchanged);

}  // namespace
