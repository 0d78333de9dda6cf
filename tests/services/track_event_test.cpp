// The analytics facade: the three sinks of an event, the ad-show values, the services' start with their
// keys kept out of the log and the files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include <fmt/format.h>

#include "ads/ad_track.h"
#include "ads/ad_type.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/analytics_file_sink.h"
#include "platform/desktop_activity.h"
#include "services/statistics.h"
#include "services/track_event.h"
#include "support/temp_dir.h"

namespace {

using namespace OstraLib;

// Reads a whole file, one entry per line with the line ends stripped. A last line without a line
// end still counts, and a file that cannot be opened gives an empty list, so a missing file shows
// up as a failed comparison in the test.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The facade's sinks and the log sink are process-wide, so the fixture swaps in recorders for each
// test. Each setter hands back what it replaced, and TearDown puts that back.
class TrackEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = TrackEvent::SetSink([this](const TrackedEvent& e) { events.push_back(e); });
        // The activity gets its values by pointer. A null one is recorded as an empty map, so
        // `activity` cannot tell "no values" from "no entries".
        previousActivity_ = TrackEvent::SetActivityTrack(
            [this](std::string_view id, const std::map<std::string, std::string>* values) {
                activity.emplace_back(std::string(id),
                                      values ? *values : std::map<std::string, std::string>{});
            });
        // The level is dropped: lines of every level land in `log`, so the tests that count its
        // entries also count stray messages.
        previousLog_ =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The recorders capture `this`, so they have to be out of the facade before the fixture is
        // destroyed.
        TrackEvent::SetSink(std::move(previousSink_));
        TrackEvent::SetActivityTrack(std::move(previousActivity_));
        // Tests install services bound to their own locals, such as a counter taken by reference;
        // clearing them keeps a later test from calling into a dead frame.
        TrackEvent::SetServices({});
        engine::SetLogSink(std::move(previousLog_));
    }

    std::vector<TrackedEvent> events;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> activity;
    std::vector<std::string> log;

  private:
    TrackEvent::Sink previousSink_;
    TrackEvent::ActivityTrack previousActivity_;
    engine::LogSink previousLog_;
};

TEST_F(TrackEventTest, AnEventWithAParameterReachesTheLogTheAnalyticsAndTheActivity) {
    TrackEvent::Track("GetPrize", "Times", "3");
    // Compares the whole list, so one event must give exactly one log line.
    EXPECT_EQ(log, std::vector<std::string>{"--track GetPrize Times 3"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TrackedEvent::Kind::Analytics);
    EXPECT_EQ(events[0].values, (std::map<std::string, std::string>{{"Times", "3"}}));
    ASSERT_EQ(activity.size(), 1u);
    EXPECT_EQ(activity[0].first, "GetPrize");
    EXPECT_EQ(activity[0].second, events[0].values);
    // Without a parameter the event name becomes the key and "1" its value. The activity count
    // staying at 1 shows that this path skips the activity.
    TrackEvent::AFTrack("InterShouldShow");  // attribution only
    EXPECT_EQ(activity.size(), 1u);
    EXPECT_EQ(events.back().values, (std::map<std::string, std::string>{{"InterShouldShow", "1"}}));
}

// `ad_name` is three parts run together: the network's name, the app version "1.0.0", then "_" and
// the table version "3", giving "AD_FACEBOOK1.0.0_3".
TEST_F(TrackEventTest, ShowValuesNameTheNetworkTheAppVersionAndTheTableVersion) {
    AdTrack::TrackVideoShow(AD_FACEBOOK);
    AdTrack::TrackInterShow(AD_IRONSRC);
    AdTrack::TrackInterShow(AD_COMPETITOR);  // the direct units report through their own path: nothing here
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, "show_video");
    EXPECT_EQ(events[0].values.at("ad_name"), "AD_FACEBOOK1.0.0_3");
    EXPECT_EQ(events[1].eventId, "show_inter");
    EXPECT_EQ(events[1].values.at("ad_name"), "AD_IRONSRC1.0.0_3");
}

TEST_F(TrackEventTest, TheServicesStartWithTheirKeysWhichNoLineShows) {
    TempDir dir;
    TrackingFiles files(dir.path());
    TrackEvent::SetServices(files.Services());
    engine::EngineConfig config;
    // The engine and the tracking files share one temporary folder, which goes away with `dir`.
    config.dataDir = dir.path();
    engine::Engine eng(config);
    const std::string appKey = "0123456789ABCDEF0123456789ABCDEF";
    const std::string devKey = "abcdefghij0123456789XY";
    // Both keys must be in the store before the frame that starts the services.
    eng.store().SetString(Statistics::kAppKeySetting, appKey);
    eng.store().SetString(AttributionSetup::kDevKeySetting, devKey);
    // The flag is static and outlives the engine of an earlier test; left true, it would suppress
    // the start line expected here.
    Statistics::started = false;
    {
        engine::Node& node = eng.scene().root().CreateChild("Statistics");
        node.Add<Statistics>();
        node.Destroy();
        eng.scene().root().CreateChild("Statistics").Add<Statistics>();  // the session starts once
        // `appId` is set after Add returns but before the first frame, and the attribution line
        // below must carry it.
        eng.scene().root().CreateChild("AttributionSetup").Add<AttributionSetup>().appId =
            "com.ostralab.lumatile";
        eng.Frame(1 / 60.0f);
    }
    // Read while the engine is still alive, so the stop line cannot come from its shutdown.
    std::vector<std::string> analytics = Lines(dir.path() / "analytics.jsonl");
    ASSERT_EQ(analytics.size(), 2u);
    // The record says only that a key is set, never which one.
    EXPECT_EQ(analytics[0], R"({"session":"start","channel":"googleplay","appKeySet":true})");
    EXPECT_EQ(analytics[1], R"({"session":"stop"})");
    EXPECT_EQ(Lines(dir.path() / "attribution.jsonl"),
              std::vector<std::string>{R"({"start":"com.ostralab.lumatile","receiver":"AttributionSetup"})"});
    for (const std::string& line : log) {
        EXPECT_EQ(line.find(appKey), std::string::npos) << line;
        EXPECT_EQ(line.find(devKey), std::string::npos) << line;
    }
}

// One counter runs across all the keys, each given to a fresh node and a frame of its own, so a
// single start for any of them fails the test.
TEST_F(TrackEventTest, WithoutARealDevKeyTheAttributionServiceStaysOff) {
    int starts = 0;
    TrackingServices services;
    services.startAttribution = [&starts](std::string_view, std::string_view, std::string_view) { ++starts; };
    TrackEvent::SetServices(services);
    engine::Engine eng(engine::EngineConfig{});
    for (const char* key : {"", "unused", "none"}) {
        eng.store().SetString(AttributionSetup::kDevKeySetting, key);
        eng.scene().root().CreateChild("AttributionSetup").Add<AttributionSetup>();
        eng.Frame(1 / 60.0f);
    }
    EXPECT_EQ(starts, 0);
}

TEST_F(TrackEventTest, TheDesktopWritesEachSinkAsJsonLines) {
    TempDir dir;
    TrackingFiles files(dir.path());
    // Writes straight to the files, past the facade, so the fixture's recorders see nothing. The
    // kind picks the file.
    files.Write({TrackedEvent::Kind::Analytics, "GameCoins", {{"Coins", "75"}}});
    files.Write({TrackedEvent::Kind::Attribution, "InterShow_NO", {{"InterShow_NO", "1"}}});
    engine::EngineConfig config;
    config.dataDir = dir.path();
    engine::Engine eng(config);
    DesktopActivity phone(eng);
    phone.Call("facebookTrack", std::string("GameCoins"),
               std::map<std::string, std::string>{{"Coins", "75"}});
    // A call without a map must leave the "values" field out altogether.
    phone.Call("facebookTrack", std::string("AdFail"));
    EXPECT_EQ(Lines(dir.path() / "analytics.jsonl"),
              std::vector<std::string>{R"({"event":"GameCoins","values":{"Coins":"75"}})"});
    EXPECT_EQ(Lines(dir.path() / "attribution.jsonl"),
              std::vector<std::string>{R"({"event":"InterShow_NO","values":{"InterShow_NO":"1"}})"});
    EXPECT_EQ(
        Lines(dir.path() / "activity_events.jsonl"),
        (std::vector<std::string>{R"({"method":"facebookTrack","event":"GameCoins","values":{"Coins":"75"}})",
                                  R"({"method":"facebookTrack","event":"AdFail"})"}));
}

}  // namespace

namespace {

// One writer per file: an event of each kind, and the activity's.
struct TrackingWriter {
    std::string_view file;
    std::function<void(const TrackingFiles&)> write;
};

// Built on the first call and shared by reference. Each writer must produce exactly one line per
// call, since the tests below count on it.
const std::vector<TrackingWriter>& Writers() {
    static const std::vector<TrackingWriter> writers = {
        {TrackingFiles::kAnalytics,
         [](const TrackingFiles& f) {
             f.Write({TrackedEvent::Kind::Analytics, "GameCoins", {{"Coins", "75"}}});
         }},
        {TrackingFiles::kAttribution,
         [](const TrackingFiles& f) {
             f.Write({TrackedEvent::Kind::Attribution, "InterShow_NO", {}});
         }},
        {TrackingFiles::kActivity, [](const TrackingFiles& f) { f.WriteActivityEvent("AdFail", nullptr); }},
    };
    return writers;
}

}  // namespace

// A pipe or a folder in place of a tracking file never holds the game up: the line is dropped, and the
// first one says why.
TEST_F(TrackEventTest, ATrackingFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    struct Thing {
        const char* name;
        // -2 means the setup itself failed and stops the test.
        std::function<int(const std::filesystem::path&)> make;  // answers a descriptor to close, or -1
        const char* reason;
    };
    std::vector<Thing> things = {
        {"a pipe nobody reads", [](const auto& p) { return ::mkfifo(p.c_str(), 0600) == 0 ? -1 : -2; },
         "is a pipe, not a regular file"},
        {"a pipe with a reader",
         [](const auto& p) {
             // Opening the read end with O_NONBLOCK returns at once though nobody writes yet. With
             // a reader present, opening the pipe for writing would succeed, so only a check of
             // the file's type can refuse it.
             return ::mkfifo(p.c_str(), 0600) == 0 ? ::open(p.c_str(), O_RDONLY | O_NONBLOCK) : -2;
         },
         "is a pipe, not a regular file"},
        {"a folder", [](const auto& p) { return std::filesystem::create_directory(p) ? -1 : -2; },
         "is a directory"},
    };
    for (const Thing& thing : things) {
        for (const TrackingWriter& writer : Writers()) {
            SCOPED_TRACE(std::string(thing.name) + " as " + std::string(writer.file));
            // A fresh folder for each pairing of thing and writer, so no pipe or directory is left
            // from the round before.
            TempDir dir;
            std::filesystem::path file = dir.path() / writer.file;
            int reader = thing.make(file);
            ASSERT_NE(reader, -2);
            log.clear();
            TrackingFiles files(dir.path());
            writer.write(files);
            // The second write is dropped silently: two writes, one log line.
            writer.write(files);
            // Closed only after both writes; closing earlier would turn this into the case of a
            // pipe without a reader.
            if (reader >= 0)
                ::close(reader);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(
                log[0],
                fmt::format("tracking file {} cannot be written: {}; its lines are dropped until it can",
                            file.string(), thing.reason));
        }
    }
}

// A full disk while a line is written takes the cut line back, and a line a crash left cut gets its line
// end first: every record stays on a line of its own.
TEST_F(TrackEventTest, ATrackingLineIsWrittenWholeOrNotAtAll) {
    for (const TrackingWriter& writer : Writers()) {
        SCOPED_TRACE(writer.file);
        TempDir dir;
        engine::DataFolder folder(dir.path());
        TrackingFiles files(folder);
        // One undisturbed write gives the reference line that the later file contents are compared
        // with.
        writer.write(files);
        std::vector<std::string> one = Lines(dir.path() / writer.file);
        ASSERT_EQ(one.size(), 1u);

        // Starts from the real file calls and replaces only `write`, so opening the file and
        // undoing the cut still work on the disk.
        engine::FileLayer full = engine::FileLayer::Posix();
        bool cut = false;
        // Acts out a disk filling up mid-line: the first call stores at most 7 bytes and reports
        // that short count, later ones fail with ENOSPC. For the analytics line that leaves
        // `{"event` on disk, to be taken back. `cut` is captured by reference, so copies of the
        // function share it.
        full.write = [&cut](int fd, const void* bytes, size_t size) -> ssize_t {
            if (cut) {
                errno = ENOSPC;
                return -1;
            }
            cut = true;
            return ::write(fd, bytes, std::min<size_t>(size, 7));
        };
        folder.SetFileLayer(full);
        log.clear();
        writer.write(TrackingFiles(folder));
        EXPECT_EQ(log.size(), 1u);
        // EXPECT_EQ does not stop the test, so the empty case is guarded before log[0] is read.
        EXPECT_NE(log.empty() ? std::string() : log[0], "");
        EXPECT_EQ(Lines(dir.path() / writer.file), one);

        // The temporary stream closes at the end of the statement, so the unfinished line is on
        // disk before the next write.
        std::ofstream(dir.path() / writer.file, std::ios::app) << R"({"event":"cut by a cr)";
        // A new DataFolder, because `folder` still carries the failing layer.
        writer.write(TrackingFiles(engine::DataFolder(dir.path())));
        std::vector<std::string> lines = Lines(dir.path() / writer.file);
        // Three lines: the reference, the cut one, the new one. Were the line end not added first,
        // the new record would join the cut one and only two would be read.
        ASSERT_EQ(lines.size(), 3u) << fmt::format("{}", fmt::join(lines, "\n"));
        EXPECT_EQ(lines[1], R"({"event":"cut by a cr)");
        EXPECT_EQ(lines[2], one[0]);
    }
}
