// What a settings-store write costs the frame that makes it (the change is handed to the store's writer
// thread): on a free file, and while another process holds the file's write lock; and what the writer's
// commit costs, off the frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/store/settings_store.h"
#include "support/other_writer.h"
#include "support/temp_dir.h"

namespace {

using engine::SettingsStore;

void BM_SetIntOnAFreeFile(benchmark::State& state) {
    TempDir dir;
    auto store = SettingsStore::Open(dir.path() / "settings.db");
    int value = 0;
    for (auto _ : state)
        store->SetInt("TotalCoinCount", ++value);
}
BENCHMARK(BM_SetIntOnAFreeFile)->Unit(benchmark::kMicrosecond);

// A Set and the writer's commit of it, which no frame waits for.
void BM_SetIntWrittenOnAFreeFile(benchmark::State& state) {
    TempDir dir;
    auto store = SettingsStore::Open(dir.path() / "settings.db");
    int value = 0;
    for (auto _ : state) {
        store->SetInt("TotalCoinCount", ++value);
        store->WaitForWrites();
    }
}
BENCHMARK(BM_SetIntWrittenOnAFreeFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A store on its virtual clock whose file another process holds locked.
struct LockedStore {
    TempDir dir;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir.path() / "settings.db");
    double now = 0;
    OtherWriter other{dir.path() / "settings.db"};

    explicit LockedStore(benchmark::State& state) {
        store->SetClock([this] { return now; });
        if (!other.Lock())
            state.SkipWithError("cannot take the lock");
    }
};

void BM_SetIntWhileLocked(benchmark::State& state) {
    LockedStore locked(state);
    if (state.error_occurred())
        return;
    int value = 0;
    for (auto _ : state)
        locked.store->SetInt("TotalCoinCount", ++value);
}
BENCHMARK(BM_SetIntWhileLocked)->Unit(benchmark::kMicrosecond);

// The once-a-second retry of the waiting values against a lock that stays.
void BM_RetryWhileLocked(benchmark::State& state) {
    LockedStore locked(state);
    if (state.error_occurred())
        return;
    locked.store->SetFloat("countTime", 1);
    for (auto _ : state) {
        locked.now += 1;
        locked.store->RetryPendingWrites();
    }
}
BENCHMARK(BM_RetryWhileLocked)->Unit(benchmark::kMicrosecond);

}  // namespace
