// More games: the list's limits, icon names that must stay in the data folder, rows in the order icons
// become ready, icons from the folder or from a real server on the loopback (good, missing, not a picture,
// too large, stalled), kept and not fetched again, and the screen: numbered rows that scroll under the
// finger and glide, the banner, the empty list and the hidden links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ads/link_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/camera.h"
#include "engine/sdl/image_decoder.h"
#include "support/game_fixture.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "tools/gif/gif_writer.h"
#include "ui/config_download.h"
#include "ui/more_game_config_download.h"
#include "ui/more_game_data_source.h"
#include "ui/more_game_info.h"
#include "ui/more_game_ui.h"

namespace {

using Server = LoopbackHttpServer;

// A w x h picture of one colour, as a GIF.
std::string Picture(int w, int h) {
    gif_writer::Animation a;
    a.width = w;
    a.height = h;
    a.palette = {{200, 80, 40}, {20, 20, 20}};
    gif_writer::Frame f;
    f.width = w;
    f.height = h;
    // One index per pixel, all naming the first palette colour, so a 64x64 picture takes 4096 of
    // them. The cast makes the product a size_t instead of an int.
    f.indices.assign(static_cast<size_t>(w) * h, 0);
    a.frames.push_back(f);
    return gif_writer::Encode(a);
}

// Builds one list entry as JSON text. The appid also ends both titles, so "a" gives "Game a" and a
// row can be recognised by its title. Nothing is escaped: neither argument may hold a quote or a
// backslash.
std::string Entry(const std::string& appid, const std::string& icon) {
    return R"({"appid":")" + appid + R"(","titlecn":"游戏)" + appid + R"(","titleen":"Game )" + appid +
           R"(","subtitlecn":"好玩","subtitleen":"Fun","imgcn":")" + icon + R"("})";
}

// Joins the entries with commas between them, none before the first; no entries give "[]", still a
// valid array.
std::string List(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i)
        out += (i ? "," : "") + entries[i];
    return out + "]";
}

TEST(MoreGameListTest, TheReaderKeepsDefaultsAndRefusesWhatIsPastItsLimits) {
    // Wrong types in a field do not spoil its entry: the number given for imgcn leaves it empty,
    // and the bare {} still counts as a second item.
    MoreGameList list = ParseMoreGameList(R"([{"appid":"a","id":"seven","orderid":3,"imgcn":5}, {}])");
    ASSERT_TRUE(list.error.empty()) << list.error;
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].appid, "a");
    EXPECT_EQ(list.items[0].id, 0);  // a text where a number belongs keeps the default
    EXPECT_EQ(list.items[0].orderid, 3);
    EXPECT_EQ(list.items[0].imgcn, "");

    // Exactly the maximum is accepted. The push_back below makes it one too many, which the first
    // refusal reports as 201 entries.
    std::vector<std::string> many(kMaxMoreGameEntries, Entry("x", "i.png"));
    EXPECT_TRUE(ParseMoreGameList(List(many)).error.empty());
    many.push_back(Entry("x", "i.png"));
    struct Case {
        std::string text;
        const char* reason;
    };
    // A refused text must give no items at all and a reason that contains the expected piece. The
    // overlong text is only spaces, so it is no array either; expecting "bytes" pins down that the
    // size is what gets reported.
    for (const Case& c :
         {Case{List(many), "201 entries"}, Case{std::string(kMaxMoreGameListBytes + 1, ' '), "bytes"},
          Case{"{\"Items\":[]}", "not a JSON array"}, Case{"[1]", "not an object"},
          Case{"[{", "not a JSON array"}}) {
        MoreGameList refused = ParseMoreGameList(c.text);
        EXPECT_TRUE(refused.items.empty());
        EXPECT_NE(refused.error.find(c.reason), std::string::npos) << refused.error;
    }
}

class MoreGamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigDownload::isDone = false;
        ConfigDownload::iconTimeout = std::chrono::milliseconds(400);
        MoreGameConfigDownload::timeout = std::chrono::milliseconds(400);
        MoreGameDataSource::instance().cellList.clear();
        savedLinks = OstraLib::Links();
        OstraLib::Common::deviceLanguage = "English";
        previousSink =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine::EngineConfig config;
        config.dataDir = dir.path();
        eng = std::make_unique<engine::Engine>(config);
        engine::InstallImageDecoder(*eng);
    }
    void TearDown() override {
        eng.reset();
        engine::SetLogSink(previousSink);
        OstraLib::Links() = savedLinks;
        MoreGameDataSource::instance().cellList.clear();
        ConfigDownload::isDone = false;
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    void WriteIcon(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(dir.path() / ConfigDownload::kIconFolder);
        Write(std::string(ConfigDownload::kIconFolder) + "/" + name, bytes);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
    bool IconExists(const std::string& name) const {
        return Exists(std::string(ConfigDownload::kIconFolder) + "/" + name);
    }
    int Logged(const std::string& piece) const {
        int n = 0;
        for (const auto& line : log)
            n += line.find(piece) != std::string::npos;
        return n;
    }
    // Frames until `done` holds, within 5 s of real time: downloads run on worker threads.
    void RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            eng->Frame(1.0f / 60);
        }
        ASSERT_TRUE(done());
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& cell : MoreGameDataSource::instance().cellList)
            rows.push_back(cell.appid);
        return rows;
    }

    TempDir dir;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> log;
    engine::LogSink previousSink;
    OstraLib::LinkSettings savedLinks;
};

TEST_F(MoreGamesTest, ASecondCheckInTheSameRunDoesNothing) {
    Write("moregame.json", List({Entry("a", "icon_1.gif"), Entry("b", "icon_2.gif")}));
    WriteIcon("icon_1.gif", Picture(64, 64));
    WriteIcon("icon_2.gif", Picture(32, 48));
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Logged("icon_1.gif exist local"), 1);
    EXPECT_EQ(MoreGameDataSource::instance().cellList[1].tex->width(), 32);
    EXPECT_EQ(MoreGameDataSource::instance().cellList[0].title, "Game a");
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Logged("icon_1.gif exist local"), 1);
}

TEST_F(MoreGamesTest, WithoutAListNothingHappensAndTheCheckMayComeLater) {
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_FALSE(ConfigDownload::isDone);
    EXPECT_TRUE(Rows().empty());
}

// An icon name from the list becomes a file name only when it is plain; the others are skipped, logged.
TEST_F(MoreGamesTest, IconNamesThatLeaveTheFolderAreSkipped) {
    OstraLib::Common::deviceLanguage = "Chinese";
    Write("moregame.json", List({Entry("up", "../x.png"), Entry("abs", "/etc/passwd"),
                                 Entry("sub", "a/b.png"), Entry("none", ""), Entry("ok", "icon_3.png")}));
    WriteIcon("icon_3.png", Picture(16, 16));  // a GIF under a .png name: the bytes decide
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ok"}));
    EXPECT_EQ(MoreGameDataSource::instance().cellList[0].title, "游戏ok");
    EXPECT_EQ(Logged("is not a plain file name; skipped"), 4);
    EXPECT_EQ(Logged("not exist local"), 0);  // nothing was fetched for them either
}

// Two good icons, one missing (404), one that is not a picture, one too large: rows for the two, in the
// order they arrive; only the good ones are kept; a second run takes them from the folder.
TEST_F(MoreGamesTest, IconsComeFromTheServerAndOnlyPicturesAreKept) {
    Server server;
    std::map<std::string, std::string> bodies = {
        {"/utilpro/more/a.gif", Picture(64, 64)},
        {"/utilpro/more/b.gif", Picture(100, 50)},
        {"/utilpro/more/text.gif", "this is not a picture"},
        {"/utilpro/more/big.gif", Picture(600, 600)},
    };
    std::map<std::string, int> asked;
    std::mutex askedMutex;
    for (const auto& [path, body] : bodies)
        server.On(path, [&, path = path, body = body](Server::Exchange& ex) {
            {
                std::lock_guard lock(askedMutex);
                ++asked[path];
            }
            ex.Send(Server::Answer(200, body, {}, "image/gif"));
        });
    server.On("/utilpro/more/missing.gif", Server::Reply(404, "no"));
    OstraLib::Links().moreGamesIcons = server.Url("/utilpro/more/");
    Write("moregame.json", List({Entry("a", "a.gif"), Entry("m", "missing.gif"), Entry("t", "text.gif"),
                                 Entry("big", "big.gif"), Entry("b", "b.gif")}));
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Logged("a.gif not exist local"), 1);
    RunUntil([&] { return Logged("completed!") == 5; });
    std::vector<std::string> rows = Rows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(IconExists("a.gif"));
    EXPECT_TRUE(IconExists("b.gif"));
    for (const char* refused : {"missing.gif", "text.gif", "big.gif"})
        EXPECT_FALSE(IconExists(refused)) << refused;
    EXPECT_EQ(Logged("--icon big.gif is not kept: the picture is 600x600, past 512x512"), 1);
    EXPECT_EQ(Logged("--icon text.gif is not kept: not a PNG, JPEG or GIF picture"), 1);
    EXPECT_EQ(Logged("--icon missing.gif is not downloaded"), 1);

    // The next run: the kept icons come from the folder, not from the server again.
    ConfigDownload::isDone = false;
    MoreGameDataSource::instance().cellList.clear();
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Logged("a.gif exist local"), 1);
    EXPECT_EQ(Logged("b.gif exist local"), 1);
    RunUntil([&] { return Logged("completed!") == 8; });  // the three refused ones are asked again
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"}));
    std::lock_guard lock(askedMutex);
    EXPECT_EQ(asked["/utilpro/more/a.gif"], 1);
    EXPECT_EQ(asked["/utilpro/more/b.gif"], 1);
}

TEST_F(MoreGamesTest, AStalledOrOversizedIconIsDroppedAndNothingIsKept) {
    Server server;
    server.On("/i/stall.gif", [](Server::Exchange& ex) {
        ex.Send("HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nContent-Length: 5000\r\n\r\nGIF89a");
        ex.Hold();
    });
    const std::string huge(ConfigDownload::kMaxIconBytes + 10, 'x');
    server.On("/i/huge.gif",
              [&huge](Server::Exchange& ex) { ex.Send(Server::Answer(200, huge, {}, "image/gif")); });
    OstraLib::Links().moreGamesIcons = server.Url("/i/");
    Write("moregame.json", List({Entry("s", "stall.gif"), Entry("h", "huge.gif")}));
    ConfigDownload::MoreGameConfigCheck(*eng);
    RunUntil([&] { return Logged("completed!") == 2; });
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(IconExists("stall.gif"));
    EXPECT_FALSE(IconExists("huge.gif"));
    EXPECT_EQ(Logged("--icon stall.gif is not downloaded"), 1);
    EXPECT_EQ(Logged("--icon huge.gif is not downloaded"), 1);
}

// A list may name the game's own files as icons: the pictures land in the icon folder, and the saved game
// and the sandbox file stay as they were.
TEST_F(MoreGamesTest, AnIconNamedAfterAFileOfTheGameNeverLandsOnIt) {
    Server server;
    for (const char* name : {"HexGameData.json", "RectGameData.json", "ads_sandbox.json", "settings.db"})
        server.On(std::string("/i/") + name, Server::Reply(200, Picture(16, 16)));
    OstraLib::Links().moreGamesIcons = server.Url("/i/");
    const std::string saved = R"({"Items":{"HexGridDatas":[]}})";
    Write("HexGameData.json", saved);
    Write("ads_sandbox.json", "{}");
    Write("moregame.json", List({Entry("h", "HexGameData.json"), Entry("r", "RectGameData.json"),
                                 Entry("s", "ads_sandbox.json"), Entry("d", "settings.db")}));
    ConfigDownload::MoreGameConfigCheck(*eng);
    EXPECT_EQ(Logged("HexGameData.json not exist local"), 1);  // the saved game is not an icon
    RunUntil([&] { return Rows().size() == 4; });
    std::ifstream in(dir.path() / "HexGameData.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    std::ifstream sandbox(dir.path() / "ads_sandbox.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(sandbox), {}), "{}");
    EXPECT_FALSE(Exists("RectGameData.json"));
    EXPECT_TRUE(IconExists("HexGameData.json"));
}

// Without an icon address (the desktop build's), an icon missing from the folder asks nobody.
TEST_F(MoreGamesTest, WithoutAnIconAddressNoRequestIsMade) {
    OstraLib::Links().moreGamesIcons.clear();
    Write("moregame.json", List({Entry("a", "a.gif"), Entry("b", "b.gif")}));
    ConfigDownload::MoreGameConfigCheck(*eng);
    eng->Frame(1.0f / 60);
    EXPECT_EQ(Logged("no icon server is set"), 2);
    EXPECT_EQ(eng->http().WorkerCount(), 0u);
    EXPECT_TRUE(Rows().empty());
}

// A name holding what an address reads as its query, fragment or escapes asks for the file of that name.
TEST_F(MoreGamesTest, IconNamesAreEscapedInTheirAddress) {
    Server server;
    std::vector<std::string> asked;
    std::mutex askedMutex;
    for (const char* path : {"/i/x%3Fy.png", "/i/a%23b.gif", "/i/100%25.gif", "/i/two%20words.gif"})
        server.On(path, [&, path](Server::Exchange& ex) {
            {
                std::lock_guard lock(askedMutex);
                asked.emplace_back(path);
            }
            ex.Send(Server::Answer(200, Picture(8, 8), {}, "image/gif"));
        });
    OstraLib::Links().moreGamesIcons = server.Url("/i/");
    Write("moregame.json", List({Entry("q", "x?y.png"), Entry("f", "a#b.gif"), Entry("p", "100%.gif"),
                                 Entry("w", "two words.gif")}));
    ConfigDownload::MoreGameConfigCheck(*eng);
    RunUntil([&] { return Logged("completed!") == 4; });
    std::vector<std::string> rows = Rows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"f", "p", "q", "w"}));
    std::lock_guard lock(askedMutex);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_TRUE(IconExists("x?y.png"));
}

// A list in the way that is no file (a folder, a pipe) or cannot be read says why, and makes no rows.
TEST_F(MoreGamesTest, AListThatIsNoFileIsLoggedWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a directory"},
        {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path list = dir.path() / ConfigDownload::configFileName;
        std::filesystem::remove_all(list);
        c.make(list);
        ConfigDownload::isDone = false;
        log.clear();
        ConfigDownload::MoreGameConfigCheck(*eng);
        EXPECT_EQ(Logged(std::string("--moregame.json is not read: ") + c.reason), 1);
        EXPECT_TRUE(Rows().empty());
    }
}

// The list itself: a good one is kept and read; an empty body, one that is not a list, one too large or
// a stalled server leave the folder as it was.
TEST_F(MoreGamesTest, TheListDownloadKeepsOnlyAReadableList) {
    Server server;
    const std::string good = List({Entry("a", "a.gif")});
    server.On("/good.json", Server::Reply(200, good));
    server.On("/empty.json", Server::Reply(200, ""));
    server.On("/junk.json", Server::Reply(200, "{not a list"));
    server.On("/huge.json", Server::Reply(200, std::string(kMaxMoreGameListBytes + 1, ' ')));
    server.On("/stall.json", [](Server::Exchange& ex) { ex.Hold(); });
    int called = 0;
    for (const char* path : {"/empty.json", "/junk.json", "/huge.json", "/stall.json"}) {
        SCOPED_TRACE(path);
        // Completion lines pile up over the four downloads, so each turn waits for one more than
        // it started with.
        int before = Logged("completed!");
        MoreGameConfigDownload::StartDownload(*eng, server.Url(path), "moregame.json",
                                              [&called] { ++called; });
        RunUntil([&] { return Logged("completed!") == before + 1; });
        EXPECT_FALSE(Exists("moregame.json"));
    }
    // The callback belongs to success only: none of the four failures may have run it.
    EXPECT_EQ(called, 0);
    MoreGameConfigDownload::StartDownload(*eng, server.Url("/good.json"), "moregame.json",
                                          [&called] { ++called; });
    // Waits for the callback instead of the log line, since the file is expected to be in place
    // once it has run.
    RunUntil([&] { return called == 1; });
    std::ifstream in(dir.path() / "moregame.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good);
}

// Uses the whole game instead of a bare engine. The flag and rows are reset on both sides of a
// test because the other fixture shares them.
class MoreGameScreenTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ConfigDownload::isDone = false;
        MoreGameDataSource::instance().cellList.clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        MoreGameDataSource::instance().cellList.clear();
        ConfigDownload::isDone = false;
    }
};

// Twenty entries with their icons in the data folder, the screen opened on them.
class MoreGameListScreen : public MoreGameScreenTest {
  protected:
    void SetUp() override {
        MoreGameScreenTest::SetUp();
        previousSink =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        std::vector<std::string> entries;
        for (int i = 1; i <= kEntries; ++i) {
            entries.push_back(Entry("app" + std::to_string(i), "icon_" + std::to_string(i) + ".gif"));
            std::filesystem::create_directories(dir.path() / ConfigDownload::kIconFolder);
            std::ofstream(dir.path() / ConfigDownload::kIconFolder / ("icon_" + std::to_string(i) + ".gif"),
                          std::ios::binary)
                << Picture(8, 8);
        }
        std::ofstream(dir.path() / "moregame.json") << List(entries);
        engine::Engine& e = Launch();
        engine::InstallImageDecoder(e);
        screen = MoreGameUI::instance;
        ASSERT_NE(screen, nullptr);
        screen->Show();
        Step(40);
    }
    void TearDown() override {
        engine::SetLogSink(std::move(previousSink));
        MoreGameScreenTest::TearDown();
    }
    // The rows in view from the top: "number title".
    std::vector<std::string> Shown() const {
        std::vector<std::pair<float, std::string>> rows;
        for (const MoreGameCell& cell : screen->cells)
            if (cell.node->activeSelf())
                rows.emplace_back(-cell.node->Get<engine::RectTransform>()->anchoredPosition().y,
                                  cell.numberText->text + " " + cell.titleText->text);
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& row : rows)
            out.push_back(row.second);
        return out;
    }
    // The list's middle on screen, in pixels.
    engine::Vec2 ListMiddle() {
        const engine::Camera* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
        engine::Vec3 at = screen->list->position();
        return camera->WorldToScreen({at.x, at.y}, eng().screenSize());
    }
    // A finger drags the list `pixels` up (down when negative) over `frames` frames, then holds still for
    // `still` frames and lifts.
    void Drag(float pixels, int frames, int still = 0) {
        engine::Vec2 at = ListMiddle();
        eng().input.PointerDown(0, at);
        Step(1);
        for (int i = 1; i <= frames; ++i) {
            eng().input.PointerMove(
                0, {at.x, at.y + pixels * static_cast<float>(i) / static_cast<float>(frames)});
            Step(1);
        }
        Step(still);
        eng().input.PointerUp(0, {at.x, at.y + pixels});
        Step(1);
    }
    int Logged(const std::string& piece) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(piece) != std::string::npos;
        }));
    }

    static constexpr int kEntries = 20;
    MoreGameUI* screen = nullptr;
    std::vector<std::string> log;
    engine::LogSink previousSink;
};

TEST_F(MoreGameListScreen, RowsAreNumberedFromOneAndOpeningAsksForTheBanner) {
    std::vector<std::string> shown = Shown();
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown[0], "1 Game app1");
    EXPECT_EQ(shown[5], "6 Game app6");
    EXPECT_EQ(screen->cells[0].node->name(), "MoreGameCellInstance_1");
    EXPECT_LT(screen->cells.size(), static_cast<size_t>(kEntries)) << "rows are recycled, not one per entry";
    EXPECT_GE(Logged("--banner"), 1) << "the bottom banner is asked for";
    EXPECT_FALSE(screen->emptyNote->activeSelf());
    screen->CloseMoreGame();
    Step(40);
    EXPECT_FALSE(screen->moreGameUI->activeSelf());
}

// The list follows the finger, glides on after a fling and slows to a stop, at the last entry at most; a
// finger that stops before it lifts leaves it standing.
TEST_F(MoreGameListScreen, TheListScrollsUnderTheFingerAndGlidesOnAfterAFling) {
    float scale = eng().scene().Find("Canvas")->Get<engine::Canvas>()->ScaleFactor(eng().screenSize());
    Drag(150 * scale, 10, 10);
    EXPECT_NEAR(screen->scroll.offset(), 150, 1) << "it moved as far as the finger, and not on";
    Step(30);
    EXPECT_NEAR(screen->scroll.offset(), 150, 1);
    EXPECT_EQ(Shown().front(), "2 Game app2") << "the first row is half out, the second in full";

    Drag(200 * scale, 4);
    float letGo = screen->scroll.offset();
    Step(10);
    EXPECT_GT(screen->scroll.offset(), letGo + 50) << "a fling glides on";
    Step(600);
    EXPECT_FALSE(screen->scroll.moving());
    EXPECT_EQ(screen->scroll.offset(), screen->scroll.maxOffset())
        << "this fling reaches the end and rests there";
    std::vector<std::string> shown = Shown();
    EXPECT_EQ(shown.back(), "20 Game app20");
    for (const std::string& row : shown)
        EXPECT_NE(row.rfind("1 ", 0), 0u) << "the rows scrolled out are filled anew: " << row;
}

TEST_F(MoreGameListScreen, APullPastTheTopSpringsBackAndAScrollIsNoTap) {
    float scale = eng().scene().Find("Canvas")->Get<engine::Canvas>()->ScaleFactor(eng().screenSize());
    Drag(-300 * scale, 10, 5);
    EXPECT_LT(screen->scroll.offset(), -50) << "it follows, more slowly, past the top";
    EXPECT_GT(screen->scroll.offset(), -150);
    Step(60);
    EXPECT_EQ(screen->scroll.offset(), 0) << "and springs back exactly to the top";

    // The finger went down on the first row's Enter and scrolled: no click.
    int clicks = Logged("--on clicked");
    screen->scroll.Press();
    screen->scroll.Hold(40, 1.0f / 60);
    screen->EnterButtonOnClick(0);
    screen->scroll.Release();
    EXPECT_EQ(Logged("--on clicked"), clicks);
    screen->scroll.Press();
    screen->scroll.Hold(3, 1.0f / 60);
    screen->scroll.Release();
    screen->EnterButtonOnClick(0);
    EXPECT_EQ(Logged("--on clicked app1"), 1) << "a tap that barely moved still enters";
}

// Without a list the screen says so, and without addresses its link buttons are hidden.
TEST_F(MoreGameScreenTest, AnEmptyListSaysSoAndLinksWithoutAnAddressAreHidden) {
    OstraLib::LinkSettings saved = OstraLib::Links();
    for (bool addresses : {false, true}) {
        SCOPED_TRACE(addresses ? "addresses set" : "no addresses");
        OstraLib::Links().makerSite = addresses ? "https://maker.example/" : "";
        OstraLib::Links().developerPage = addresses ? "https://store.example/dev" : "";
        Launch();
        MoreGameUI* screen = MoreGameUI::instance;
        ASSERT_NE(screen, nullptr);
        screen->Show();
        Step(40);
        EXPECT_TRUE(screen->emptyNote->activeSelf());
        EXPECT_EQ(screen->siteButton->activeSelf(), addresses);
        EXPECT_EQ(screen->storeButton->activeSelf(), addresses);
        for (const MoreGameCell& cell : screen->cells)
            EXPECT_FALSE(cell.node->activeSelf());
    }
    OstraLib::Links() = saved;
}

}  // namespace
