// Tests of the hook told of every change to the data folder, which the browser's copy to lasting storage
// relies on: a saved game written or removed and a commit of the settings store tell it; a write that
// changes nothing on the disk does not.
#include "engine/store/data_written.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_folder.h"
#include "engine/store/settings_store.h"

namespace {

class DataWrittenTest : public ::testing::Test {
  protected:
    DataWrittenTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumatile-written-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        previousSink = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
        engine::SetDataWrittenHook([this] { ++told; });
    }
    ~DataWrittenTest() override {
        engine::SetDataWrittenHook({});
        engine::SetLogSink(std::move(previousSink));
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path root;
    std::atomic<int> told{0};
    engine::LogSink previousSink;
};

TEST_F(DataWrittenTest, ASavedGameWrittenOrRemovedTellsTheHookOnceEach) {
    engine::DataFolder folder(root);
    ASSERT_TRUE(folder.WriteAtomic("HexGameData.json", "{}"));
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(folder.Remove("HexGameData.json"));
    EXPECT_EQ(told, 2);
}

TEST_F(DataWrittenTest, AWriteOrRemovalThatChangesNoFileTellsNothing) {
    engine::DataFolder folder(root);
    EXPECT_FALSE(folder.WriteAtomic("../outside.json", "{}"));
    EXPECT_FALSE(engine::DataFolder({}).WriteAtomic("HexGameData.json", "{}"));
    EXPECT_TRUE(folder.Remove("RectGameData.json"));  // there was none
    EXPECT_EQ(told, 0);
}

TEST_F(DataWrittenTest, ACommitOfTheSettingsStoreTellsTheHook) {
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(root / "settings.db");
    ASSERT_TRUE(store);
    int before = told;
    store->SetInt("TotalCoinCount", 75);
    store->WaitForWrites();
    EXPECT_GT(told, before);
}

}  // namespace
