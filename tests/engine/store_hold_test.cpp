// Changes the settings store holds back from its file until a hold is released: the game sees them at
// once, the file in the order of the holds, and nothing held is lost at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "support/other_writer.h"
#include "support/temp_dir.h"

namespace {

using engine::SettingsStore;

// Checks that settings changes made under a hold answer reads at once but reach the file when that
// hold, or a later one, is released or the store is destroyed. The fixture writes two settings
// before any hold, so each test starts from a known file. Changes go in through the store, and the
// results are read back through a second connection to the same file. That lets a test compare
// what the game sees with what is written.
class HeldStore : public ::testing::Test {
  protected:
    void SetUp() override {
        store->SetInt("coins", 50);
        store->SetString("gone", "soon");
        store->WaitForWrites();
    }
    // What the file holds once the writer has nothing in hand.
    std::string OnDisk(const std::string& key) {
        store->WaitForWrites();
        return disk.Value(key);
    }
    TempDir dir;
    std::filesystem::path file = dir.path() / "settings.db";
    // Members are built in this order and destroyed in reverse: the path needs the directory, and
    // both the store and the reader need the path.
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(file);
    OtherWriter disk{file};
};

TEST_F(HeldStore, HeldChangesAnswerAtOnceAndReachTheFileWithTheirRelease) {
    uint64_t first = store->Hold();
    store->SetInt("coins", 75);
    store->DeleteKey("gone");
    uint64_t second = store->Hold();
    store->SetInt("coins", 100);
    store->SetInt("score", 9);
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "score"}));
    EXPECT_TRUE(store->HasPendingWrites());
    // The wait returns although changes are pending, since it does not wait for held ones.
    EXPECT_EQ(OnDisk("coins"), "50");

    store->Release(first);
    EXPECT_EQ(OnDisk("coins"), "75") << "the first hold's value, not the newest";
    EXPECT_EQ(OnDisk("gone"), "");
    EXPECT_EQ(OnDisk("score"), "");
    store->Release(second);
    EXPECT_EQ(OnDisk("coins"), "100");
    EXPECT_EQ(OnDisk("score"), "9");
    EXPECT_FALSE(store->HasPendingWrites());
}

TEST_F(HeldStore, AReleaseLetsEveryEarlierHoldGoToo) {
    uint64_t first = store->Hold();
    store->SetInt("a", 1);
    uint64_t second = store->Hold();
    store->SetInt("b", 2);
    uint64_t third = store->Hold();
    store->SetInt("c", 3);
    store->Release(second);
    EXPECT_EQ(OnDisk("a"), "1");
    EXPECT_EQ(OnDisk("b"), "2");
    EXPECT_EQ(OnDisk("c"), "");
    store->Release(first);  // already gone: nothing changes
    EXPECT_EQ(OnDisk("c"), "");
    store->Release(third);
    EXPECT_EQ(OnDisk("c"), "3");
}

TEST_F(HeldStore, ADeleteAllUnderAHoldHidesWhatCameBefore) {
    store->Hold();
    store->SetInt("score", 9);
    // Score is set under the earlier hold and deleted under this one. Releasing this one lets both
    // go in order, so the file ends without it.
    uint64_t hold = store->Hold();
    store->DeleteAll();
    store->SetInt("theme", 1);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"theme"}));
    EXPECT_EQ(store->GetInt("coins", -1), -1);
    store->Release(hold);
    EXPECT_EQ(OnDisk("coins"), "");
    EXPECT_EQ(OnDisk("score"), "");
    EXPECT_EQ(OnDisk("theme"), "1");
}

TEST_F(HeldStore, TheEndWritesWhatIsStillHeld) {
    store->Hold();
    store->SetInt("coins", 75);
    // Destroying the store leaves nothing to wait on, so the next line asks the reader directly
    // instead of going through OnDisk.
    store.reset();
    EXPECT_EQ(disk.Value("coins"), "75");
}

}  // namespace
