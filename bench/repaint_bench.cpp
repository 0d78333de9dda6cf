// A frame of the hexagon game screen at 720 x 1280 in which three cells move by two pixels, as a dragged
// piece does: drawn whole, and repainted only where it changed; and a still frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "hexagon_scene.h"
#include "support/software_picture.h"

namespace {

constexpr engine::Vec2 kScreen{720, 1280};

void FindCells(engine::Node& node, std::vector<engine::Node*>& cells) {
    for (size_t i = 0; i < node.childCount(); ++i) {
        engine::Node& child = *node.child(i);
        if (auto* sprite = child.Get<engine::SpriteRenderer>(); sprite && sprite->sprite == "hex_cell")
            cells.push_back(&child);
        FindCells(child, cells);
    }
}

struct GameScreen {
    explicit GameScreen(bool keepsPixels) : eng(engine::EngineConfig{}), picture(kScreen, keepsPixels) {
        StartHexagonBoard(eng, 120);
        FindCells(eng.scene().root(), cells);
        cells.resize(std::min<size_t>(cells.size(), 3));
        for (int i = 0; i < 3; ++i)  // the rasters are made and the tints baked
            picture.Draw(eng.scene(), kScreen);
    }
    // Three cells two pixels to one side, or back.
    void Move(bool back) {
        for (engine::Node* cell : cells) {
            engine::Vec3 p = cell->localPosition();
            cell->SetLocalPosition({p.x + (back ? -0.03f : 0.03f), p.y, p.z});
        }
    }
    engine::Engine eng;
    SoftwarePicture picture;
    std::vector<engine::Node*> cells;
};

void DrawMovingCells(benchmark::State& state, bool keepsPixels) {
    GameScreen screen(keepsPixels);
    bool back = false;
    for (auto _ : state) {
        screen.Move(back = !back);
        screen.picture.Draw(screen.eng.scene(), kScreen);
    }
    state.counters["repainted px"] = static_cast<double>(screen.picture.scene->pixelsRepainted());
}

void BM_GameScreenDrawnWhole(benchmark::State& state) {
    DrawMovingCells(state, false);
}
BENCHMARK(BM_GameScreenDrawnWhole);

void BM_GameScreenRepaintedWhereItChanged(benchmark::State& state) {
    DrawMovingCells(state, true);
}
BENCHMARK(BM_GameScreenRepaintedWhereItChanged);

void BM_GameScreenStill(benchmark::State& state) {
    GameScreen screen(true);
    for (auto _ : state)
        screen.picture.Draw(screen.eng.scene(), kScreen);
}
BENCHMARK(BM_GameScreenStill);

}  // namespace
