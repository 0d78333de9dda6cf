// What writing a saved game costs the frame that makes it: a move writes its game when it is decided and
// again with the next piece when its playback ends (the file is synced to the disk and renamed in place).
#include <benchmark/benchmark.h>

#include "board/game_data.h"
#include "board/save_manager.h"
#include "board/saved_game_state.h"
#include "engine/store/data_folder.h"
#include "support/temp_dir.h"

namespace {

void BM_SaveAHexagonGame(benchmark::State& state) {
    TempDir dir;
    engine::DataFolder folder(dir.path());
    rules::State game;
    for (int id = 0; id < rules::kCells; ++id)
        game.number[static_cast<size_t>(id)] = static_cast<int8_t>(id % 9 + 1);
    game.piece.shape = 1;
    game.piece.numbers = {1, 2, 3, 0};
    HexDataList record = ToHexDataList(game);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveManager::SaveData(folder, "HexGameData.json", record));
}
BENCHMARK(BM_SaveAHexagonGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
