// When the settings store makes the disk wait: a new file is made without a sync (it holds nothing to
// lose, and the game opens it before its first picture), and from then on the store is as durable as
// ever: a checkpoint syncs, and what was set is there on the next open.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "support/slow_disk_vfs.h"
#include "support/temp_dir.h"

namespace {

using engine::SettingsStore;

TEST(SettingsStoreSyncs, ANewFileIsMadeWithoutASyncAndThenSyncsAsEver) {
    TempDir dir;
    SlowDiskVfs disk;
    auto store = SettingsStore::Open(dir.path() / "settings.db");
    EXPECT_EQ(disk.Syncs(), 0) << "opening a new file";
    store->SetInt("TotalCoinCount", 50);
    store->WaitForWrites();
    store.reset();  // the last connection's checkpoint
    EXPECT_GT(disk.Syncs(), 0) << "the store synced nothing after it was made";

    int before = disk.Syncs();
    store = SettingsStore::Open(dir.path() / "settings.db");
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 50);
    store->SetInt("TotalCoinCount", 60);
    store->WaitForWrites();
    store.reset();
    EXPECT_GT(disk.Syncs(), before) << "an old file's checkpoint";
    EXPECT_EQ(SettingsStore::Open(dir.path() / "settings.db")->GetInt("TotalCoinCount"), 60);
}

}  // namespace
