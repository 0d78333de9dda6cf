// The waiting piece grows into the slot over 14 frames, and each frame rasterises its tile at a new size:
// the tile at each of those sizes at 1440x3120, as the grow draws it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/sdl/asset_files.h"
#include "engine/sdl/svg_raster.h"
#include "engine/store/file_text.h"

namespace {

void BM_TileRasterisedAtEachSizeOfTheGrow(benchmark::State& state) {
    const std::string svg =
        engine::AssetFiles::OfThisBuild().Under("sprites").Read("hex_tile.svg", engine::kSpriteLimit).text;
    const int widths[] = {40, 57, 74, 89, 102, 114, 125, 134, 142, 148, 153, 157, 159, 160};
    for (auto _ : state) {
        for (int w : widths) {
            SDL_Surface* raster = engine::RasteriseSvg(svg, w, w * 138 / 160, SDL_PIXELFORMAT_ARGB8888);
            benchmark::DoNotOptimize(raster);
            SDL_FreeSurface(raster);
        }
    }
}
BENCHMARK(BM_TileRasterisedAtEachSizeOfTheGrow)->Unit(benchmark::kMillisecond);

}  // namespace
