// The settings store when its file refuses writes: locked by another process, or read-only. No write may
// hold the caller up, no value may be lost for the run, and a failing key is logged once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/store/settings_store.h"
#include "support/log_capture.h"
#include "support/other_writer.h"
#include "support/slow_disk_vfs.h"
#include "support/temp_dir.h"

namespace {

using engine::SettingsStore;

class LockedStore : public ::testing::Test {
  protected:
    void SetUp() override {
        store = SettingsStore::Open(file);
        store->SetClock([this] { return now; });
        store->SetInt("TotalCoinCount", 50);
        store->SetString("Gone", "soon");
        store->WaitForWrites();
        ASSERT_TRUE(other.Lock());
    }
    TempDir dir;
    std::filesystem::path file = dir.path() / "settings.db";
    double now = 100;
    std::unique_ptr<SettingsStore> store;
    OtherWriter other{file};
};

TEST_F(LockedStore, ValuesWaitInMemoryAndAnswerTheGets) {
    LogCapture log;
    store->SetInt("TotalCoinCount", 51);
    store->WaitForWrites();  // refused: from now on the changes wait for the retry
    for (int i = 0; i < 100; ++i) {
        store->SetInt("TotalCoinCount", 51 + i);
        store->SetFloat("countTime", static_cast<float>(i));
        store->RetryPendingWrites();
    }
    store->DeleteKey("Gone");
    store->SetString("AdDistSave", "[]");
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 150);
    EXPECT_EQ(store->GetFloat("countTime"), 99.0f);
    EXPECT_EQ(store->GetString("AdDistSave"), "[]");
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_EQ(store->GetInt("countTime", -1), -1);  // still typed
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"AdDistSave", "TotalCoinCount", "countTime"}));
    EXPECT_TRUE(store->HasPendingWrites());
    // One line per failing key, not one per try.
    EXPECT_EQ(log.lines.size(), 1u) << fmt::format("{}", fmt::join(log.lines, "\n"));
    EXPECT_EQ(log.Count("cannot write \"TotalCoinCount\""), 1);
    EXPECT_EQ(other.Value("TotalCoinCount"), "50");
}

// The prices and counters are stored again on every coin update: a value the key already holds, or the
// delete of an absent key, gives the writer nothing to do, so a locked file logs no failure for it.
TEST_F(LockedStore, AValueTheKeyAlreadyHoldsWaitsForNoWrite) {
    LogCapture log;
    store->SetInt("TotalCoinCount", 50);
    store->SetString("Gone", "soon");
    store->DeleteKey("NeverThere");
    store->WaitForWrites();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_TRUE(log.lines.empty()) << fmt::format("{}", fmt::join(log.lines, "\n"));
    store->SetFloat("TotalCoinCount", 50.0f);  // another type is another value
    EXPECT_TRUE(store->HasPendingWrites());
}

TEST_F(LockedStore, TheWaitingValuesAreWrittenTogetherAtMostOnceASecond) {
    LogCapture log;
    store->SetInt("TotalCoinCount", 75);
    store->WaitForWrites();
    now += 1.5;
    store->RetryPendingWrites();  // still locked: waits on
    store->WaitForWrites();
    store->SetInt("RectBest", 900);  // not tried yet: it joins the waiting values
    EXPECT_EQ(log.Count("cannot write"), 1);
    ASSERT_TRUE(other.Unlock());
    now += 0.5;
    store->SetInt("HexBest", 10);  // less than a second since the last try: joins the others
    store->RetryPendingWrites();
    store->WaitForWrites();
    EXPECT_EQ(other.Value("TotalCoinCount"), "50");
    now += 0.5;
    store->RetryPendingWrites();
    store->WaitForWrites();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(other.Value("TotalCoinCount"), "75");
    EXPECT_EQ(other.Value("RectBest"), "900");
    EXPECT_EQ(other.Value("HexBest"), "10");
    // Healthy again: a Set goes to the file at once.
    store->SetInt("TotalCoinCount", 76);
    store->WaitForWrites();
    EXPECT_EQ(other.Value("TotalCoinCount"), "76");
    // A key that fails again later is logged again.
    ASSERT_TRUE(other.Lock());
    store->SetInt("TotalCoinCount", 77);
    store->WaitForWrites();
    EXPECT_EQ(log.Count("cannot write \"TotalCoinCount\""), 2);
}

TEST_F(LockedStore, DeleteAllWaitsTooAndTheStoreWritesWhatWaitsWhenItCloses) {
    store->DeleteAll();
    store->SetInt("Fresh", 1);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Fresh"});
    EXPECT_FALSE(store->HasKey("TotalCoinCount"));
    EXPECT_EQ(store->GetInt("TotalCoinCount", 9), 9);
    ASSERT_TRUE(other.Unlock());
    store.reset();
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->Keys(), std::vector<std::string>{"Fresh"});
}

// A lock that never goes: what the session changed is named, loudly, before the process ends.
TEST_F(LockedStore, ChangesTheFileNeverTookAreNamedBeforeExit) {
    LogCapture log;
    store->SetInt("TotalCoinCount", 75);
    store->SetInt("HexBest", 1200);
    store->WaitForWrites();
    store.reset();
    EXPECT_EQ(
        log.Count("settings store: 2 changes could not be written before exit (database is locked) and are "
                  "lost: \"HexBest\", \"TotalCoinCount\""),
        1)
        << fmt::format("{}", fmt::join(log.lines, "\n"));
    EXPECT_EQ(other.Value("TotalCoinCount"), "50");
}

// Another program holds the file, readers shut out, while the game starts: the settings are read from the
// file as it stands, and the session's changes reach it once the program lets go.
TEST(LockedAtStart, TheSessionsChangesAreWrittenOnceTheLockGoes) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    {
        auto first = SettingsStore::Open(file);
        first->SetInt("TotalCoinCount", 500);
        first->SetString("LeaderboardHex", "[]");
    }
    std::optional<OtherWriter> other(std::in_place, file);
    ASSERT_TRUE(other->LockOutReaders());
    LogCapture log;
    double now = 10;
    auto store = SettingsStore::Open(file);
    store->SetClock([&now] { return now; });
    EXPECT_EQ(log.Count("is locked by another program; its settings are read"), 1)
        << fmt::format("{}", fmt::join(log.lines, "\n"));
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 500);
    EXPECT_EQ(store->GetString("LeaderboardHex"), "[]");
    store->SetInt("TotalCoinCount", 520);
    store->SetInt("HexBest", 900);
    store->WaitForWrites();
    EXPECT_TRUE(store->HasPendingWrites());
    other.reset();  // the program lets go
    now += 1.5;
    store->RetryPendingWrites();
    store->WaitForWrites();
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("TotalCoinCount"), 520);
    EXPECT_EQ(reopened->GetInt("HexBest"), 900);
    EXPECT_EQ(reopened->GetString("LeaderboardHex"), "[]");
}

// A disk so busy that a write waits on it: the Sets and Gets of the frames go on meanwhile, and what they
// set reaches the file once the disk goes on.
TEST(SlowDisk, NoCallWaitsWhileTheStoresWriteWaitsForTheDisk) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    SlowDiskVfs disk;
    {
        auto store = SettingsStore::Open(file);
        store->SetInt("TotalCoinCount", 50);
        store->WaitForWrites();
        disk.Close();
        store->SetInt("TotalCoinCount", 51);
        ASSERT_TRUE(disk.WaitUntilAWriteIsHeld()) << "the Set wrote the file itself";
        for (int frame = 0; frame < 100; ++frame) {
            store->SetInt("TotalCoinCount", 52 + frame);
            store->SetFloat("countTime", static_cast<float>(frame));
            store->RetryPendingWrites();
            EXPECT_EQ(store->GetInt("TotalCoinCount"), 52 + frame);
        }
        store->DeleteKey("countTime");
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"TotalCoinCount"});
        EXPECT_EQ(disk.HeldWrites(), 1) << "the calls above waited for the disk";
        disk.Open();
        store->WaitForWrites();
        EXPECT_FALSE(store->HasPendingWrites());
    }
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("TotalCoinCount"), 151);
    EXPECT_FALSE(store->HasKey("countTime"));
}

// A store the game may read but not write shows the player's settings for the run.
TEST(ReadOnlyStore, ItsValuesAreReadIntoMemory) {
    TempDir dir;
    std::filesystem::path folder = dir.path() / "ro";
    std::filesystem::create_directory(folder);
    const bool root = ::geteuid() == 0;
    // Root writes through file modes, so it needs a read-only file system.
    if (root &&
        std::system(
            fmt::format("mount -t tmpfs -o size=1m tmpfs '{}' 2>/dev/null", folder.string()).c_str()) != 0)
        GTEST_SKIP() << "cannot mount a file system to make read-only";
    {
        auto store = SettingsStore::Open(folder / "settings.db");
        store->SetInt("TotalCoinCount", 1234);
        store->SetInt("HexBest", 5678);
    }
    if (root)
        ASSERT_EQ(std::system(fmt::format("mount -o remount,ro '{}'", folder.string()).c_str()), 0);
    else
        std::filesystem::permissions(folder,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        LogCapture log;
        auto store = SettingsStore::Open(folder / "settings.db");
        EXPECT_EQ(store->GetInt("TotalCoinCount"), 1234);
        EXPECT_EQ(store->GetInt("HexBest"), 5678);
        store->SetInt("TotalCoinCount", 1300);
        EXPECT_EQ(store->GetInt("TotalCoinCount"), 1300);
        EXPECT_EQ(log.Count("is read-only"), 1) << fmt::format("{}", fmt::join(log.lines, "\n"));
    }
    if (root)
        std::system(fmt::format("umount '{}'", folder.string()).c_str());
    else
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace
