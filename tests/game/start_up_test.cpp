// Start-up: first-run defaults, screen fitting, per-mode settings at game start and the game counts.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include "ads/application_monitor.h"
#include "ads/inter_timing.h"
#include "board/load_manager.h"
#include "board/normal_grid_creater.h"
#include "board/save_manager.h"
#include "engine/scene/camera.h"
#include "engine/scene/ui.h"
#include "play/normal_game_controller.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/pop_tip_ui.h"
#include "ui/sound_manager.h"

namespace {

// Starts the game through the shared fixture and checks the state a player would find: stored
// defaults, canvas and camera fitting, mode values, labels and reported events. Launch brings up
// the app, StartMode enters a board, and Step runs frames for work that is not finished at once.
// Settings and save files outlive a Launch, so a test can write them, launch again and see how the
// next start treats them. Results are read both from the settings store and from the statics in
// GlobalValue, which must agree. Values meant to affect a mode therefore have to be in place
// before StartMode.
class StartUp : public GameFixture {};

const char* const kDefaultKeys[] = {"CurrentTheme",   "IsTutorial",        "Sound",           "RateCount",
                                    "TotalCoinCount", "RECTCURRENTREBORN", "HEXCURRENTREBORN"};

TEST_F(StartUp, FreshInstallWritesExactlyTheSevenDefaults) {
    Launch();
    engine::SettingsStore& store = eng().store();
    // The size check and the HasKey loop together prove "exactly": seven different names are
    // present among seven keys, which leaves no room for an eighth.
    EXPECT_EQ(store.Keys().size(), 7u);
    for (const char* key : kDefaultKeys)
        EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("TotalCoinCount"), 50);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 50);
    for (const char* key : kDefaultKeys)
        if (std::string(key) != "TotalCoinCount") {
            EXPECT_EQ(store.GetInt(key), 0) << key;
        }
}

TEST_F(StartUp, LaterStartsOverwriteNoDefault) {
    Launch();
    // 7 differs from both defaults, 0 and 50, so a key that the second launch wrote again would
    // show up whichever default it got.
    for (const char* key : kDefaultKeys)
        eng().store().SetInt(key, 7);
    Launch();
    for (const char* key : kDefaultKeys)
        EXPECT_EQ(eng().store().GetInt(key), 7) << key;
    // The statics must follow the stored values on a later start; a launch that filled them from
    // the defaults would leave 50 here.
    EXPECT_EQ(GlobalValue::TotalCoinCount, 7);
    EXPECT_EQ(GlobalValue::CommentTimes, 7);
}

TEST_F(StartUp, ScreenFittingByAspectRatio) {
    // Each case gives the expected result for one screen. 720/1280 is 0.5625, just under 40/71 =
    // 0.56338, so it counts as narrow, while 1080/1800 = 0.6 and 1536/2048 = 0.75 do not.
    struct Case {
        engine::Vec2 screen;
        float match;
        // The base size of 10 is scaled by 0.5633803 / (width / height) on narrow screens. For
        // 720x1280 that is 0.5633803 / 0.5625 * 10 = 10.0157, within the tolerance of 10.016; for
        // 600x1280 it is about 12.02.
        float cameraSize;
    };
    // A screen narrower than 40:71 matches the width and widens the camera by its narrowness; any other
    // matches the height and keeps the camera.
    const Case cases[] = {
        {{720, 1280}, 0, 10.016f},
        {{1080, 1920}, 0, 10.016f},
        {{1080, 1800}, 1, 10},
        {{1536, 2048}, 1, 10},
        {{600, 1280}, 0, 0.5633803f / (600.0f / 1280) * 10},
        {{1080, 2520}, 0, 0.5633803f / (1080.0f / 2520) * 10},
    };
    for (const Case& c : cases) {
        // Each case gets its own launch, so the canvas and camera must be looked up again inside
        // the loop.
        Launch(c.screen);
        auto* canvas = eng().scene().Find("Canvas")->Get<engine::Canvas>();
        auto* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
        EXPECT_EQ(canvas->matchWidthOrHeight(), c.match) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(camera->orthographicSize, c.cameraSize, 1e-3) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(StartUp, ResizingRefitsBothWays) {
    Launch({720, 1280});
    // There is no launch between the two resizes, so this one camera pointer serves the whole
    // test.
    auto* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
    eng().SetScreenSize({1080, 1800});
    Step(1);
    // The size must return to exactly 10 and later to 10.016. This holds only if each fit starts
    // from the base size; scaling the previous result would drift.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    eng().SetScreenSize({720, 1280});
    Step(1);
    EXPECT_NEAR(camera->orthographicSize, 10.016f, 1e-3);
}

TEST_F(StartUp, HexToColorReadsAllFourBytes) {
    // The four byte pairs differ, so swapped channels would fail: FF gives 1, AF is 175/255, 51 is
    // 81/255 and 80 is 128/255.
    engine::Color c = LoadManager::HexToColor("FFAF5180");
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0xAF / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0x51 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 0x80 / 255.0f);
    EXPECT_FLOAT_EQ(GridCreater::HexToColor("FFAF5180").a, 1);  // the board's parser ignores alpha
}

TEST_F(StartUp, NewGameResetsTheModeValues) {
    Launch();
    engine::SettingsStore& store = eng().store();
    // Leftovers of an earlier game, written after the launch and before the mode starts. Each
    // differs from the value a new game must set (5, 0 and 25), so a reset that was left out would
    // be noticed.
    store.SetInt("HexCurrLimitation", 8);
    store.SetInt("HEXCURRENTREBORN", 1);
    store.SetInt("HexCurrentHammerToolNeededCoin", 100);
    StartMode(GameMode::Hexagon);
    // False marks a game that was not restored from a save; the restored game further down expects
    // true here. IsPlayingGame is a separate flag and is true once this new game has started.
    EXPECT_FALSE(GlobalValue::ISPLAYING);
    EXPECT_EQ(NormalGameController::instance()->NumberCap(), 5);
    EXPECT_EQ(store.GetInt("HexCurrLimitation"), 5);
    EXPECT_EQ(store.GetInt("HEXCURRENTREBORN"), 0);
    EXPECT_FALSE(GlobalValue::IsReborn_Hex);
    EXPECT_EQ(store.GetInt("HexCurrentHammerToolNeededCoin"), 25);
    EXPECT_EQ(store.GetInt("Hex_CurrentRefreshToolNeededCoin"), 25);
    EXPECT_EQ(store.GetInt("HexCurrentWithdrawToolNeededCoin"), 25);
    EXPECT_TRUE(GlobalValue::IsPlayingGame);
    EXPECT_EQ(store.GetInt("HexGameTimes"), 1);
}

// A saved hexagon game with a few numbers and a waiting piece.
void WriteHexSave(const engine::DataFolder& folder) {
    // List positions in the save are the same as those in HexagonGridList, which is how the
    // restoring test finds these two numbers again at 8 and 7.
    HexDataList game = InitHexDataList(63);
    game.HexGridDatas[8] = HexGridData(1, 4);
    game.HexGridDatas[7] = HexGridData(1, 9);
    game.HexBlockData = std::make_shared<HexBlockData>(std::vector<int>{1, 2, 3}, 2);
    // ASSERT_TRUE leaves the enclosing function with a plain return, so this helper has to return
    // void.
    ASSERT_TRUE(SaveManager::SaveData(folder, "HexGameData.json", game));
}

TEST_F(StartUp, RestoredGameKeepsItsValuesAndMendsAZeroCap) {
    // The first launch provides the data folder and store to write into; the second one then
    // starts with that save and those settings already there.
    Launch();
    WriteHexSave(eng().data());
    engine::SettingsStore& store = eng().store();
    // A stored cap of 0 must not be taken over: the start replaces it with 5, both in the
    // controller and in the store. The other values written here are valid and have to survive.
    store.SetInt("HexCurrLimitation", 0);
    store.SetInt("HEXCURRENTREBORN", 1);
    store.SetInt("HexCurrentHammerToolNeededCoin", 100);
    store.SetInt("Hex_CurrentRefreshToolNeededCoin", 50);
    store.SetInt("HexCurrentWithdrawToolNeededCoin", 200);
    Launch();
    // The store is fetched again after the second launch instead of using the reference taken
    // before it.
    engine::SettingsStore& reopened = eng().store();
    StartMode(GameMode::Hexagon);
    EXPECT_TRUE(GlobalValue::ISPLAYING);
    EXPECT_EQ(NormalGameController::instance()->NumberCap(), 5);
    EXPECT_EQ(reopened.GetInt("HexCurrLimitation"), 5);
    EXPECT_TRUE(GlobalValue::IsReborn_Hex);
    CoinManager& coins = *CoinManager::Instance;
    // Three different prices were stored, so a price loaded into the wrong tool would fail, as
    // would a reset to 25.
    EXPECT_EQ(coins.currHammerNeededCoin, 100);
    EXPECT_EQ(coins.currRefreshNeededCoin, 50);
    EXPECT_EQ(coins.currWithdrawNeededCoin, 200);
    EXPECT_EQ(reopened.GetInt("HexGameTimes"), 0);  // a restored game is not a new one
    NormalGridCreater& grids = *NormalGridCreater::instance();
    HexagonGridType& top = grids.HexagonGridList[8];
    EXPECT_EQ(top.Number, 4);
    EXPECT_EQ(top.NumberText->text, "4");
    // The colour table counts from 0 and the numbers from 1, so number 4 uses entry 3.
    EXPECT_EQ(top.GridSpriteRenderer->color, GlobalValue::GridSpriteColors[3]);
    HexagonGridType& nine = grids.HexagonGridList[7];
    EXPECT_EQ(nine.NumberText->text, "9");
    EXPECT_EQ(nine.NumberText->color, GameController::NoNineColor);
    // The first free cell of line -3 now sets its ceiling.
    EXPECT_NEAR(NormalGameController::instance()->Upkeep().currLimitationPosYs[0],
                grids.HexagonGridList[6].Position.y, 1e-4);
}

TEST_F(StartUp, ToolPriceLabelsShowTheGamesPrices) {
    Launch();
    eng().store().SetInt("RectCurrentHammerToolNeededCoin", 100);
    StartMode(GameMode::Rectangle);
    ButtonManager& buttons = *ButtonManager::instance();
    // Reads the text on the first child of a button's price tag. The tag's position differs: it is
    // child 1 on the hammer button and child 0 on the other two.
    auto price = [](engine::Node* button, size_t tag) {
        return button->child(tag)->child(0)->Get<engine::UiText>()->text;
    };
    // The label must show the reset price of 25 and not the 100 stored before the start, so the
    // labels have to be filled after the new game's reset.
    EXPECT_EQ(price(buttons.ChuiziBtn, 1), "25");
    EXPECT_EQ(price(buttons.RefreshBtn, 0), "25");
    EXPECT_EQ(price(buttons.RetryBtn, 0), "25");
    EXPECT_EQ(eng().store().GetInt("RectCurrentHammerToolNeededCoin"), 25);
    EXPECT_EQ(buttons.GameUI->activeSelf(), true);
    EXPECT_EQ(buttons.menu.root->activeSelf(), false);
}

TEST_F(StartUp, GameCountLabelAndAttributionMilestones) {
    Launch();
    eng().store().SetInt("RectGameTimes", 10);
    eng().store().SetInt("HexGameTimes", 2);
    StartMode(GameMode::Hexagon);
    ASSERT_FALSE(events.empty());
    // This refers to an element of events, so it must be used before the loop below clears them.
    const auto& counted = events.front();
    EXPECT_EQ(counted.eventId, "GameTimes");
    // The label joins a mode sign, this mode's count and the total over both modes. The start
    // raises the hexagon count from 2 to 3, and with 10 rectangle games the total is 13: 01, 0003,
    // 0013.
    EXPECT_EQ(counted.values.at("HexaTimes"), "0100030013");
    EXPECT_EQ(events.back().eventId, "GameTimes_Hexa_03");
    EXPECT_EQ(events.back().kind, OstraLib::TrackedEvent::Kind::Attribution);

    // Each call counts one more game, so the loop carries on from the 3 reached above. Counts 4,
    // 5, 10, 15 report a second, milestone event; the others, such as 6, report the count alone.
    for (int count = 4; count <= 16; ++count) {
        events.clear();
        NormalGridCreater::instance()->UpdateTotalGameTimes();
        bool milestone = count <= 5 || count % 5 == 0;
        ASSERT_EQ(events.size(), milestone ? 2u : 1u) << count;
        if (milestone) {
            EXPECT_EQ(events.back().eventId, "GameTimes_Hexa_" + fmt::format("{:02d}", count));
        }
    }
}

TEST_F(StartUp, SquareGameCountUsesItsOwnSign) {
    Launch();
    StartMode(GameMode::Rectangle);
    ASSERT_FALSE(events.empty());
    // On fresh settings this is the first game of either mode, so both counts are 1: 02, 0001,
    // 0001.
    EXPECT_EQ(events.front().values.at("SquareTimes"), "0200010001");
    EXPECT_EQ(events.back().eventId, "GameTimes_Square_01");
}

TEST_F(StartUp, LanguagePicksOneVersionOfEveryText) {
    for (const char* language : {"Chinese", "English"}) {
        // The language must be set before the launch, since the checks expect the choice to be
        // made by the time it returns.
        OstraLib::Common::deviceLanguage = language;
        Launch();
        bool chinese = std::string(language) == "Chinese";
        EXPECT_EQ(GlobalValue::isChinese, chinese);
        EXPECT_EQ(eng().scene().Find("Logo_ch")->activeSelf(), chinese);
        EXPECT_EQ(eng().scene().Find("Logo_en")->activeSelf(), !chinese);
    }
}

TEST_F(StartUp, LoadingMainAgainRebuildsTheMenuAndKeepsTheSoundsAndTheAdMachinery) {
    Launch();
    StartMode(GameMode::Hexagon);
    ASSERT_TRUE(PopTipUI::instance);
    // The addresses are kept so that the checks after the load can tell a surviving object from a
    // newly made one.
    SoundManager* sounds = SoundManager::instance();
    OstraLib::ApplicationMonitor* monitor = OstraLib::ApplicationMonitor::instance;
    OstraLib::InterTiming* timing = OstraLib::InterTiming::Instance;
    ASSERT_TRUE(sounds && monitor && timing);
    float clock = timing->GetCurrTime();
    PopTipUI::instance->LoadNextScene("Main");
    Step(2);
    EXPECT_EQ(eng().scene().name(), "Main");
    ASSERT_TRUE(ButtonManager::instance());
    EXPECT_TRUE(ButtonManager::instance()->menu.root->activeSelf());
    EXPECT_EQ(NormalGridCreater::instance(), nullptr);  // the live game went with the old scene

    // Counts the nodes of a given name in the whole scene tree. An unchanged instance pointer does
    // not rule out that the reloaded scene added a second node of the same name, and this count
    // does.
    auto countNamed = [&](std::string_view name) {
        int n = 0;
        engine::Visit(eng().scene().root(), [&](engine::Node& node) {
            n += node.name() == name ? 1 : 0;
            return true;
        });
        return n;
    };
    EXPECT_EQ(SoundManager::instance(), sounds);
    EXPECT_EQ(OstraLib::ApplicationMonitor::instance, monitor);
    EXPECT_EQ(OstraLib::InterTiming::Instance, timing);
    EXPECT_EQ(countNamed("SoundManager"), 1);
    EXPECT_EQ(countNamed("OstraDontDestroy"), 1);
    EXPECT_GT(timing->GetCurrTime(), clock);  // the interstitial clock ran on through the load
}

}  // namespace
