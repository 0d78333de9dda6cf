// The writer thread of the data folder's files: its order, the work it replaces, where its answers are
// told, and the settings store's changes kept on either side of each piece of work.
#include "engine/store/file_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/settings_store.h"
#include "support/gate.h"
#include "support/other_writer.h"
#include "support/temp_dir.h"

namespace {

using engine::FileWriter;

// Holds the writer thread inside its first piece of work with a gate, so the main thread can queue
// more behind it and know what is running and what waits. Opening the gate and calling Finish then
// lets the queue run out and tells the answers, after which the results are compared. Values
// written by the work are read on the main thread only after Finish or after the writer is gone,
// since they have no lock of their own.
TEST(FileWriter, WorkRunsInOrderAndStandaloneWorkReplacesTheWaitingWorkOnItsFileAtTheEnd) {
    struct Work {
        const char* file;
        bool standsAlone;
        bool answer;
    };
    struct Case {
        const char* name;
        std::vector<Work> queued;  // the first one runs while the others are queued
        std::vector<int> ran;      // which ones ran, in order
        std::vector<int> told;     // the answer each one's Done heard: 1, 0, or -1 for none
    };
    // In the first case work 0 is running, so work 2 can only replace work 1: the writer runs 0
    // and 2, and work 1 is told work 2's answer, false, which gives {1, 0, 0}. With work on b in
    // between, the waiting a is no longer at the end of the queue and runs as usual.
    const Case cases[] = {
        {"the waiting ones on the file make way",
         {{"a", false, true}, {"a", false, true}, {"a", true, false}},
         {0, 2},
         {1, 0, 0}},
        {"the running one is never replaced", {{"a", false, true}, {"a", true, true}}, {0, 1}, {1, 1}},
        {"work that needs what came before is never replacing",
         {{"a", false, true}, {"a", false, true}, {"a", false, false}},
         {0, 1, 2},
         {1, 1, 0}},
        {"work on another file in between keeps its place",
         {{"a", false, true}, {"a", false, true}, {"b", false, true}, {"a", true, false}},
         {0, 1, 2, 3},
         {1, 1, 1, 0}},
        {"work that replaced other work is not replaced again",
         {{"a", false, true}, {"a", false, true}, {"a", true, false}, {"a", true, true}},
         {0, 2, 3},
         {1, 0, 0, 1}},
        {"another file's waiting work is not replaced",
         {{"a", false, true}, {"b", false, true}, {"b", true, true}, {"c", true, true}},
         {0, 2, 3},
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileWriter writer;
        Gate door;
        std::vector<int> ran;  // the writer's alone until Finish returns
        std::vector<int> told(c.queued.size(), -1);
        for (size_t i = 0; i < c.queued.size(); ++i) {
            const Work& work = c.queued[i];
            writer.Queue(
                work.file,
                [&, i, answer = work.answer] {
                    if (i == 0)
                        door.Pass();
                    ran.push_back(static_cast<int>(i));
                    return answer;
                },
                work.standsAlone, [&told, i](bool done) { told[i] = done ? 1 : 0; });
            // Without this wait work 0 might still be in the queue when the next one arrives, and
            // could itself be replaced.
            if (i == 0)
                door.WaitForArrivals(1);
        }
        // Work 0 is still held at the gate, so even work already replaced must not have been told
        // anything.
        writer.Deliver();
        EXPECT_EQ(told, std::vector<int>(c.queued.size(), -1)) << "nothing is told before it is done";
        door.Open();
        writer.Finish();
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(told, c.told);
        EXPECT_FALSE(writer.Busy());
    }
}

TEST(FileWriter, AnswersAreToldOnTheMainThreadAndTheEndDoesTheWorkLeft) {
    int done = 0;
    std::thread::id toldOn;
    {
        FileWriter writer;
        Gate door;
        writer.Queue(
            "a",
            [&] {
                door.Pass();
                return true;
            },
            false, [&](bool) { toldOn = std::this_thread::get_id(); });
        auto count = [&] {
            ++done;
            return true;
        };
        for (int i = 0; i < 3; ++i)
            writer.Queue("b", count, false);
        door.WaitForArrivals(1);
        // The list includes the running work as well as the waiting.
        EXPECT_EQ(writer.Queued(), (std::vector<std::string>{"a", "b", "b", "b"}));
        door.Open();
        writer.Finish();
        EXPECT_EQ(toldOn, std::this_thread::get_id());
        done = 0;
        // Left without a Finish, so only the writer's destructor can see it through; done is
        // declared outside the block and is still there to count it.
        writer.Queue("b", count, false);
    }
    EXPECT_EQ(done, 1) << "the end did the work still queued";
}

// The store's changes made before the work are in its file when the work runs; those made after it reach
// the file only once the work is done.
TEST(FileWriter, TheStoresChangesStayOnTheirSideOfTheWork) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "settings.db";
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(file);
    OtherWriter disk(file);
    FileWriter writer(store.get());
    Gate door;
    std::string beforeSeen, afterSeen;
    store->SetInt("before", 1);
    writer.Queue(
        "a",
        [&] {
            door.Pass();
            // By now the main thread has set after to 2 and before to 3, so seeing the old state
            // here proves the later changes were held back.
            beforeSeen = disk.Value("before");
            afterSeen = disk.Value("after");
            return true;
        },
        false);
    store->SetInt("after", 2);
    store->SetInt("before", 3);
    door.WaitForArrivals(1);
    // This returns while the door is still shut, so it must not wait for held changes; otherwise
    // the test would never reach Open.
    store->WaitForWrites();
    EXPECT_EQ(store->GetInt("after"), 2) << "the game sees its changes at once";
    EXPECT_EQ(disk.Value("after"), "") << "held while the work runs";
    EXPECT_TRUE(store->HasPendingWrites());
    door.Open();
    writer.Finish();
    EXPECT_EQ(beforeSeen, "1");
    EXPECT_EQ(afterSeen, "");
    store->WaitForWrites();
    EXPECT_EQ(disk.Value("after"), "2");
    EXPECT_EQ(disk.Value("before"), "3");
    EXPECT_FALSE(store->HasPendingWrites());
}

}  // namespace
