// Share, rate and the leaderboards: the calls the phone gets, the desktop's clipboard and browser
// stand-ins, the local leaderboard's record and its screen, and the links file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/ad_test_support.h"
#include "ads/gp_share.h"
#include "ads/leaderboard.h"
#include "ads/link_settings.h"
#include "ads/rate.h"
#include "ads/social_share.h"
#include "engine/core/log.h"
#include "platform/desktop_activity.h"
#include "play/normal_game_controller.h"
#include "ui/button_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/local_leaderboard.h"
#include "ui/score_manager.h"
#include "ui/share.h"

namespace {

using OstraLib::Configuration;
using OstraLib::Links;

// Runs sharing, rating and the leaderboards against a recording phone activity and compares the
// calls it received, in text form, with the expected ones. The fixture replaces process-wide
// settings (the links, the board ids and the source of today's date) with fixed values and puts
// them back afterwards. Tests of the desktop's behaviour swap in their own activity, clipboard or
// browser, and the local boards live in a settings store that the tests read back.
class ShareRateLeaderboardTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The links and ids are globals shared with other tests, so they are copied before being
        // changed.
        savedLinks = Links();
        savedIds = Configuration::LEADERBOARD_ID;
        Configuration::LEADERBOARD_ID = {"board-square", "board-hexagon"};
        Links().storePage = "https://store.example/lumatile";
        Links().makerSite = "https://maker.example/";
        Links().shareTextChinese = "来玩";
        Links().shareTextEnglish = "Come and play";
        // The function reads the member at each call, so a test changes the date by assigning to
        // today.
        LocalLeaderboard::Today = [this] { return today; };
    }
    void TearDown() override {
        // The function holds a pointer to this fixture, so it has to go before the fixture does.
        LocalLeaderboard::Today = nullptr;
        Links() = savedLinks;
        Configuration::LEADERBOARD_ID = savedIds;
        AdsTest::TearDown();
    }
    // Picks out the score reports alone, so other calls to the phone do not disturb a comparison.
    std::vector<std::string> Reports() const { return phone.CallsOf({"submitScore"}); }

    OstraLib::LinkSettings savedLinks;
    std::array<std::string, 2> savedIds;
    std::string today = "2026-12-24";
};

// The best is reported when the game reaches it (a new or equal best), to index 1 for the hexagon board
// and index 0 for the square board; a lower score reports nothing.
TEST_F(ShareRateLeaderboardTest, AGameReportsTheBestToItsBoardOnlyWhenItReachesIt) {
    // The best passed in already includes the finished game. That is why 120 of 120 counts as
    // reaching it and is reported, while 119 of 120 is not.
    auto store = engine::SettingsStore::OpenInMemory();
    struct Case {
        GameMode mode;
        int finalScore, best;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {GameMode::Hexagon, 120, 120, {"submitScore(\"board-hexagon\", 120)"}},
        {GameMode::Rectangle, 300, 300, {"submitScore(\"board-square\", 300)"}},
        {GameMode::Hexagon, 119, 120, {}},
        {GameMode::Rectangle, 0, 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finalScore << " of best " << c.best);
        phone.calls.clear();
        ScoreManager::ReportFinishedGame(*store, c.mode, c.finalScore, c.best);
        EXPECT_EQ(Reports(), c.calls);
    }
    // Every finished game is on its local board all the same.
    EXPECT_EQ(LocalLeaderboard::Load(*store, GameMode::Hexagon).size(), 2u);
    // The unreported games count too: 120 and 119 for the hexagon, 300 and 0 for the square, so
    // even a score of zero is recorded.
    EXPECT_EQ(LocalLeaderboard::Load(*store, GameMode::Rectangle).size(), 2u);
}

TEST_F(ShareRateLeaderboardTest, UploadingTheBestsReportsBothStoredBests) {
    auto store = engine::SettingsStore::OpenInMemory();
    store->SetInt("RectBest", 40);
    store->SetInt("HexBest", 900);
    ScoreManager::UploadBestScoreToLB(*store);
    // The comparison covers the order as well: the square board is reported first, then the
    // hexagon.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"submitScore(\"board-square\", 40)",
                                                   "submitScore(\"board-hexagon\", 900)"}));
}

TEST_F(ShareRateLeaderboardTest, ShowingTheLeaderboardsAsksTheActivity) {
    OstraLib::Leaderboard::ShowLeaderboard();
    EXPECT_EQ(phone.CallsOf({"showLeaderBoard"}), (std::vector<std::string>{"showLeaderBoard()"}));
}

// The shared text is the line for the device language, a space and the store page. GPShare goes
// its own way: it sends a fixed Chinese line with the maker's site, even when the language is
// English.
TEST_F(ShareRateLeaderboardTest, ShareSendsTheLineForTheLanguageAndTheStorePage) {
    for (auto [language, text] : {std::pair{"English", "Come and play https://store.example/lumatile"},
                                  std::pair{"Chinese", "来玩 https://store.example/lumatile"}}) {
        OstraLib::Common::deviceLanguage = language;
        phone.calls.clear();
        OstraLib::SocialShare::Share();
        EXPECT_EQ(phone.calls,
                  (std::vector<std::string>{"share(\"My Share\", \"\", \"" + std::string(text) + "\")"}));
    }
    OstraLib::Common::deviceLanguage = "English";
    phone.calls.clear();
    OstraLib::GPShare::OnShare();
    EXPECT_EQ(phone.calls,
              (std::vector<std::string>{
                  "share(\"我的分享！\", \"\", \"快来和我一起玩吧.  https://maker.example/\")"}));
}

// The menu key shares when it is released (not when it goes down): the scene's share line, between the
// two log lines.
TEST_F(ShareRateLeaderboardTest, TheMenuKeySharesWhenItIsReleased) {
    OstraLib::Common::deviceLanguage = "English";
    std::vector<std::string> log;
    // The sink writes to a local vector, so the previous sink is kept here and put back at the end
    // of the test. Only lines containing "share" are collected, which keeps other start-up
    // messages out of the comparison.
    engine::LogSink previous = engine::SetLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("share") != std::string_view::npos)
            log.emplace_back(line);
    });
    engine::Engine& eng = LaunchGame();
    Step(1);
    ASSERT_NE(Share::instance, nullptr);
    EXPECT_EQ(log,
              (std::vector<std::string>{"sharePluginClass is not null", "sharePluginClass is not null"}));
    // Launching has already logged two lines, and they must not count towards the key's own.
    log.clear();
    phone.calls.clear();
    eng.input.KeyDown(engine::Key::Menu);
    Step(1);
    EXPECT_TRUE(phone.CallsOf({"share"}).empty()) << "a key held down shares nothing yet";
    eng.input.KeyUp(engine::Key::Menu);
    Step(1);
    EXPECT_EQ(phone.CallsOf({"share"}),
              (std::vector<std::string>{
                  "share(\"My Share\", \"\", \"Come and play https://store.example/lumatile\")"}));
    EXPECT_EQ(log, (std::vector<std::string>{"share call start", "share call end"}));
    eng.input.KeyUp(engine::Key::Escape);
    // Still one call in total: the release of another key adds none to the menu key's share.
    Step(1);
    EXPECT_EQ(phone.CallsOf({"share"}).size(), 1u) << "only the menu key";
    engine::SetLogSink(std::move(previous));
}

// The desktop puts the text on the clipboard and says so; without a clipboard it says sharing is not
// available. Nothing outside the test is touched: the clipboard is the test's.
TEST_F(ShareRateLeaderboardTest, TheDesktopSharesToTheClipboardWithATip) {
    // A bare engine has no clipboard function set, which gives the first half of the test its case
    // without one.
    engine::Engine& eng = BareEngine();
    DesktopActivity activity(eng);
    std::vector<std::string> tips;
    // The tip arrives in two languages, and only the English text is kept for comparing.
    activity.popTip = [&tips](const std::string&, const std::string& english) { tips.push_back(english); };
    OstraLib::NativeActivity::SetInstance(&activity);

    OstraLib::SocialShare::Share();
    // The text is remembered even when there is no clipboard to put it on.
    EXPECT_EQ(activity.lastShared(), "Come and play https://store.example/lumatile");
    EXPECT_EQ(tips, (std::vector<std::string>{"Sharing is not available here"}));

    std::string clipboard;
    eng.desktop.setClipboardText = [&clipboard](const std::string& text) {
        clipboard = text;
        return true;
    };
    OstraLib::SocialShare::Share();
    EXPECT_EQ(clipboard, "Come and play https://store.example/lumatile");
    EXPECT_EQ(tips.back(), "Share text copied to the clipboard");
    // The activity is a local object, so the phone takes its place again before it is destroyed.
    OstraLib::NativeActivity::SetInstance(&phone);
}

// RateStar is called three times and only the middle call has both a browser and an address, so
// exactly one page may be opened.
TEST_F(ShareRateLeaderboardTest, RatingOpensTheStorePageOnlyWhereThereIsABrowser) {
    engine::Engine& eng = LaunchGame();
    ASSERT_NE(OstraLib::Rate::instance, nullptr);
    OstraLib::Rate::instance->RateStar();  // no browser: only logged
    std::vector<std::string> opened;
    eng.desktop.openUrl = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    OstraLib::Rate::instance->RateStar();
    Links().storePage.clear();
    OstraLib::Rate::instance->RateStar();  // no address: nothing to open
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/lumatile"}));
}

// Record returns the place the score took, counted from 1, or 0 when it did not get in. A score
// equal to one already there goes below it, so on a full board a tie with the last entry is turned
// away.
TEST_F(ShareRateLeaderboardTest, TheLocalBoardKeepsTheTenBestWithTheirDatesTiesBelow) {
    auto store = engine::SettingsStore::OpenInMemory();
    EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 50), 1);
    today = "2026-12-25";
    EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 80), 1);
    EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 50), 3);  // below the earlier 50
    std::vector<LeaderboardEntry> board = LocalLeaderboard::Load(*store, GameMode::Hexagon);
    EXPECT_EQ(board,
              (std::vector<LeaderboardEntry>{{80, "2026-12-25"}, {50, "2026-12-24"}, {50, "2026-12-25"}}));
    EXPECT_TRUE(LocalLeaderboard::Load(*store, GameMode::Rectangle).empty());  // boards apart

    // Eight more scores make eleven in all. The ten kept are 107 down to 100, then 80 and the
    // earlier 50; the later 50 drops out.
    for (int score = 100; score < 108; ++score)
        LocalLeaderboard::Record(*store, GameMode::Hexagon, score);
    board = LocalLeaderboard::Load(*store, GameMode::Hexagon);
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(board.front().score, 107);
    EXPECT_EQ(board.back().score, 50);
    EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 50), 0);  // not among the ten
    // One point more than the last entry is enough: 51 takes place ten and pushes the 50 out.
    EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 51), 10);
    EXPECT_EQ(LocalLeaderboard::Load(*store, GameMode::Hexagon).back(), (LeaderboardEntry{51, "2026-12-25"}));
}

TEST_F(ShareRateLeaderboardTest, ADamagedRecordReadsAsAnEmptyBoard) {
    auto store = engine::SettingsStore::OpenInMemory();
    // The texts fail in different ways: not JSON, an object instead of a list, a score that is
    // text, a negative score, a missing date, and a score too big for 32 bits. Each must read as
    // empty without an error reaching the caller.
    for (const char* text :
         {"not json", "{}", "[{\"score\":\"x\",\"date\":\"d\"}]", "[{\"score\":-5,\"date\":\"d\"}]",
          "[{\"score\":5}]", "[{\"score\":99999999999,\"date\":\"d\"}]"}) {
        SCOPED_TRACE(text);
        store->SetString(LocalLeaderboard::kHexagonKey, text);
        EXPECT_TRUE(LocalLeaderboard::Load(*store, GameMode::Hexagon).empty());
        // The damaged text does not block later games: the new score takes first place on a fresh
        // board.
        EXPECT_EQ(LocalLeaderboard::Record(*store, GameMode::Hexagon, 7), 1);  // and starts again from it
    }
}

TEST_F(ShareRateLeaderboardTest, TheScreenShowsNumberedRowsOfTheChosenBoard) {
    engine::Engine& eng = LaunchGame();
    // Recorded out of order, so the rows show that the board sorts them.
    for (int score : {30, 90, 60})
        LocalLeaderboard::Record(eng.store(), GameMode::Hexagon, score);
    LeaderboardUI* screen = LeaderboardUI::instance;
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->shown());
    screen->Show(GameMode::Hexagon);
    // Opening takes time, so the test steps through the whole of it before looking at the screen.
    StepSeconds(LeaderboardUI::kOpenSeconds);
    EXPECT_TRUE(screen->shown());
    std::vector<std::string> rows;
    // Rows beyond the number of entries stay in the list but are switched off, so only the active
    // ones are read.
    for (const LeaderboardUI::Row& row : screen->rows)
        if (row.node->activeSelf())
            rows.push_back(row.rank->text + " " + row.score->text + " " + row.date->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"1 90 2026-12-24", "2 60 2026-12-24", "3 30 2026-12-24"}));
    EXPECT_FALSE(screen->emptyNote->activeSelf());

    // Switches boards while the screen stays open. The square board has no games, so the rows left
    // from the hexagon board must disappear and the note take their place.
    screen->ShowBoard(GameMode::Rectangle);
    EXPECT_FALSE(screen->rows[0].node->activeSelf());
    EXPECT_TRUE(screen->emptyNote->activeSelf());
    screen->Hide();
    StepSeconds(LeaderboardUI::kOpenSeconds);
    EXPECT_FALSE(screen->shown());
}

// The end of a game (nothing fits) puts its score on the local board and reports the new best.
TEST_F(ShareRateLeaderboardTest, AFinishedGameLandsOnTheLocalBoard) {
    engine::Engine& eng = LaunchGame();
    ButtonManager::instance()->ClickHexagonModeBtn();
    Step(2);
    auto* controller = NormalGameController::instance();
    ASSERT_NE(controller, nullptr);
    // Current and best are set equal, as after a game that reached a new best, so the ending both
    // records the score and reports it.
    ScoreManager::instance()->CurrentScore = 42;
    ScoreManager::instance()->BestScore = 42;
    controller->NoMoveLeft();
    StepSeconds(1);
    EXPECT_EQ(LocalLeaderboard::Load(eng.store(), GameMode::Hexagon),
              (std::vector<LeaderboardEntry>{{42, "2026-12-24"}}));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"submitScore(\"board-hexagon\", 42)"}));
}

TEST(LinkSettingsTest, TheShippedFileReadsAndBadFilesSayWhy) {
    std::string error;
    auto shipped =
        OstraLib::LoadLinkSettings(std::string(LUMATILE_SOURCE_DIR) + "/assets/config/links.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_FALSE(shipped->leaderboards[0].empty());
    EXPECT_FALSE(shipped->leaderboards[1].empty());
    // The desktop build asks no outside server: no list or icon address by default.
    EXPECT_TRUE(shipped->moreGamesList.empty());
    EXPECT_TRUE(shipped->moreGamesIcons.empty());

    // The valid base for the cases below. It also shows that empty addresses are accepted, and
    // that the list may use plain http on the local machine.
    const std::string good = R"({"leaderboards": {"square": "a", "hexagon": "b"}, "storePage": "",
        "makerSite": "", "developerPage": "", "shareText": {"zh": "", "en": ""},
        "moreGames": {"list": "http://127.0.0.1:8080/moregame.json", "icons": ""}})";
    EXPECT_TRUE(OstraLib::ParseLinkSettings(good, error)) << error;
    struct Case {
        std::string json;
        const char* reason;
    };
    // Makes a copy of the valid text with one piece changed, so each case has a single reason to
    // fail. The piece must occur in the text exactly as written, because replace throws when find
    // comes back with nothing.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The error has to name the place at fault: a number where an id belongs gives
    // "leaderboards.hexagon", with the path down to the key. The last case is valid JSON but has a
    // list at the top instead of an object.
    for (const Case& c :
         {Case{with("\"hexagon\": \"b\"", "\"hexagon\": 3"), "leaderboards.hexagon"},
          Case{with("\"storePage\": \"\"", "\"storePage\": \"http://shop.example/\""), "storePage"},
          Case{with("\"shareText\"", "\"shareTexts\""), "shareText"}, Case{"[]", "object"}}) {
        SCOPED_TRACE(c.reason);
        // Emptied each time, so a message left from the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(OstraLib::ParseLinkSettings(c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
