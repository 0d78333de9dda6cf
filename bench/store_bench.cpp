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

void BM_SetIntWhileLocked(benchmark::State& state) {
    TempDir dir;
    auto store = SettingsStore::Open(dir.path() / "settings.db");
    store->SetInt("TotalCoinCount", 0);
    double now = 0;
    store->SetClock([&now] { return now; });
    OtherWriter other(dir.path() / "settings.db");
    if (!other.Lock()) {
        state.SkipWithError("cannot take the lock");
        return;
    }
    int value = 0;
    for (auto _ : state)
        store->SetInt("TotalCoinCount", ++value);
}
BENCHMARK(BM_SetIntWhileLocked)->Unit(benchmark::kMicrosecond);

// The once-a-second retry of the waiting values against a lock that stays.
void BM_RetryWhileLocked(benchmark::State& state) {
    TempDir dir;
    auto store = SettingsStore::Open(dir.path() / "settings.db");
    double now = 0;
    store->SetClock([&now] { return now; });
    OtherWriter other(dir.path() / "settings.db");
    if (!other.Lock()) {
        state.SkipWithError("cannot take the lock");
        return;
    }
    store->SetFloat("countTime", 1);
    for (auto _ : state) {
        now += 1;
        store->RetryPendingWrites();
    }
}
BENCHMARK(BM_RetryWhileLocked)->Unit(benchmark::kMicrosecond);

}  // namespace
