// Coins: point and chain coins from merges, the flying coins and "+N" labels, tool price tags across
// games, the coin store's slide and video cool-down, the local clock and the tool usage codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "board/cell_look.h"
#include "board/coin_balance.h"
#include "board/game_host.h"
#include "board/normal_grid_creater.h"
#include "play/normal_game_controller.h"
#include "support/board_setup.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/pop_tip_ui.h"
#include "ui/score_manager.h"

namespace {

// 2015-01-01 00:00:00 on the local calendar, as seconds since 1970 of that calendar.
constexpr int64_t kLocal2015 = 1420070400;

class Coins : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The local clock runs with the virtual one, from a fixed day some years after 2015.
        CoinManager::LocalClock = [this] { return kLocal2015 + 300'000'000 + frames_ / 60; };
    }
    void TearDown() override {
        CoinManager::LocalClock = nullptr;
        GameFixture::TearDown();
    }

    void StartGame(GameMode mode, int startCoins = 50) {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("TotalCoinCount", startCoins);
        Launch();
        StartMode(mode);
        Pass(0.5f);
        Bind();
    }
    void Bind() {
        coins = CoinManager::Instance;
        controller = NormalGameController::instance();
        grids = NormalGridCreater::instance();
    }
    // Steps the game and the local clock together.
    void Pass(float seconds) {
        int n = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < n; ++i) {
            ++frames_;
            Step(1);
        }
    }
    std::vector<engine::Node*> FlyingCoins() const {
        std::vector<engine::Node*> out;
        for (const auto& child : coins->node().children())
            if (child->name() == "FlyingCoin" && !child->pendingDestroy())
                out.push_back(child.get());
        return out;
    }
    engine::Node& CounterNumber() const { return *coins->GameOnUIGoldCoin->child(1); }
    std::string CounterText() const { return CounterNumber().Get<engine::UiText>()->text; }
    std::vector<engine::UiText*> AddedLabels() const {
        std::vector<engine::UiText*> out;
        for (const auto& child : CounterNumber().children())
            if (!child->pendingDestroy())
                out.push_back(child->Get<engine::UiText>());
        return out;
    }
    static std::string PriceTag(engine::Node* button, size_t tagIndex) {
        return button->child(tagIndex)->child(0)->Get<engine::UiText>()->text;
    }
    int Stored(const char* key) { return eng().store().GetInt(key); }
    // A pass with no group to merge, after a merge in cell 30 that left the move at `chain` merges and
    // the coin points at `points`: it pays the chain coins and the whole hundreds of the points.
    void RunPassAfterAMerge(int chain, int points) {
        rules::State game = controller->Game();
        game.lastTarget = 30;
        game.coinPoints = points;
        controller->TakeGame(game);
        controller->Playback().useTool = false;
        controller->Playback().ContinuousTimes = chain;
        if (GlobalValue::Hexagon())
            controller->Playback().AutoUpdateGridStatus(nullptr);
        else
            controller->Playback().AutoUpdateRectGridStatus(nullptr);
    }

    CoinManager* coins = nullptr;
    NormalGameController* controller = nullptr;
    NormalGridCreater* grids = nullptr;

  private:
    int64_t frames_ = 0;
};

TEST_F(Coins, PointCoinsPayWholeHundredsAndKeepTheRest) {
    struct Case {
        int points;
        int paid;
        int kept;
    };
    const Case cases[] = {{250, 2, 50}, {99, 0, 99}, {100, 1, 0}, {1234, 12, 34}};
    for (const Case& c : cases) {
        StartGame(GameMode::Hexagon);
        RunPassAfterAMerge(0, c.points);
        // The balance holds the coins as soon as the move is decided; the counter shows them once they
        // have flown.
        EXPECT_EQ(GlobalValue::TotalCoinCount, 50 + c.paid) << c.points;
        EXPECT_EQ(Stored("TotalCoinCount"), 50 + c.paid) << c.points;
        EXPECT_EQ(controller->Game().coinPoints, c.kept) << c.points;
        // One coin flies whatever the number paid, and one label tells the number.
        EXPECT_EQ(FlyingCoins().size(), c.paid > 0 ? 1u : 0u) << c.points;
        ASSERT_EQ(AddedLabels().size(), c.paid > 0 ? 1u : 0u) << c.points;
        if (c.paid == 0)
            continue;
        EXPECT_EQ(AddedLabels()[0]->text, "+" + std::to_string(c.paid));
        // The counter catches up once the coin has landed and the label has gone.
        Pass(1.15f);
        EXPECT_EQ(CounterText(), "50") << c.points;
        Pass(0.1f);
        EXPECT_EQ(CounterText(), std::to_string(50 + c.paid)) << c.points;
        EXPECT_TRUE(AddedLabels().empty());
    }
}

// A line of the board from its top: 4 4 3 3 2 2 1 1 1. Each merge's target completes the next group.
class ChainCoins : public Coins {
  protected:
    template <class Cell>
    static void Put(Cell* cell, int number) {
        PutNumber(cell->GridID, number);
    }
    static constexpr int kLine[] = {4, 4, 3, 3, 2, 2, 1, 1, 1};
    void BuildHexLine() {
        std::vector<HexagonGridType*> line;
        for (auto& c : grids->HexagonGridList)
            if (c.CustomKey.x == 0)
                line.push_back(&c);
        std::sort(line.begin(), line.end(),
                  [](auto* a, auto* b) { return a->VirtualPos.y > b->VirtualPos.y; });
        ASSERT_EQ(line.size(), 9u);
        for (size_t i = 0; i < line.size(); ++i)
            Put(line[i], kLine[i]);
        placed = line.back();
    }
    // Runs the move as a drop would start it and gathers every "+N" label shown meanwhile.
    std::vector<std::string> RunMove() {
        std::vector<std::string> labels;
        controller->Playback().useTool = false;
        controller->Playback().ContinuousTimes = 0;
        std::vector<HexagonGridType*> candidates = {placed};
        controller->Playback().AutoUpdateGridStatus(&candidates);
        for (int i = 0; i < 900 && (!GameInputFree() || !AddedLabels().empty()); ++i) {
            for (engine::UiText* label : AddedLabels())
                if (std::find(labels.begin(), labels.end(), label->text) == labels.end())
                    labels.push_back(label->text);
            Pass(1 / 60.0f);
        }
        return labels;
    }
    HexagonGridType* placed = nullptr;
};

TEST_F(ChainCoins, TheThirdMergePaysOneCoinAndTheFourthTwo) {
    StartGame(GameMode::Hexagon);
    BuildHexLine();
    std::vector<std::string> labels = RunMove();
    EXPECT_EQ(ScoreManager::instance()->CurrentScore, 1 * 3 * 1 + 2 * 3 * 2 + 3 * 3 * 3 + 4 * 3 * 4);
    EXPECT_EQ(controller->Playback().ContinuousTimes, 4);
    EXPECT_EQ(labels, (std::vector<std::string>{"+1", "+2"}));
    EXPECT_EQ(GlobalValue::TotalCoinCount, 53);
    EXPECT_EQ(Stored("TotalCoinCount"), 53);
    EXPECT_EQ(controller->Game().coinPoints, 90);  // below a hundred: no point coins
}

TEST_F(ChainCoins, PointCoinsWaitForTheChainCoinsByTheBoardsGap) {
    struct Case {
        GameMode mode;
        int chain;
        float gap;  // 0: point coins at once
    };
    const Case cases[] = {
        {GameMode::Hexagon, 3, 0.175f},
        {GameMode::Rectangle, 3, 0.1f},
        {GameMode::Hexagon, 2, 0},
        {GameMode::Rectangle, 2, 0},
    };
    for (const Case& c : cases) {
        StartGame(c.mode);
        int chainCoins = c.chain - 2;
        RunPassAfterAMerge(c.chain, 150);
        std::string name = c.mode == GameMode::Hexagon ? "hexagon" : "square";
        EXPECT_EQ(GlobalValue::TotalCoinCount, 50 + chainCoins + 1) << name << " chain " << c.chain;
        EXPECT_EQ(controller->Game().coinPoints, 50) << name;
        // The chain coins' first coin flies at once; the point coin follows by the board's gap.
        if (c.gap > 0) {
            EXPECT_EQ(FlyingCoins().size(), 1u) << name;
            int frames = static_cast<int>(std::ceil(c.gap * 60 - 1e-3f));
            Pass(static_cast<float>(frames - 1) / 60);
            EXPECT_EQ(FlyingCoins().size(), 1u) << name;
            Pass(1 / 60.0f);
            EXPECT_EQ(FlyingCoins().size(), 2u) << name;
        } else {
            EXPECT_EQ(FlyingCoins().size(), 1u) << name;
        }
    }
}

// The balance, the score and the gift progress are the game's as soon as a move is decided: killed while
// the counters still count up to them, the game comes back with every point and coin.
TEST_F(ChainCoins, AKillWhileTheCountersCatchUpLosesNoPointsOrCoins) {
    StartGame(GameMode::Hexagon);
    BuildHexLine();
    controller->Playback().useTool = false;
    controller->Playback().ContinuousTimes = 0;
    std::vector<HexagonGridType*> candidates = {placed};
    controller->Playback().AutoUpdateGridStatus(&candidates);
    const int score = 1 * 3 * 1 + 2 * 3 * 2 + 3 * 3 * 3 + 4 * 3 * 4;
    Pass(0.5f);
    ASSERT_LT(ScoreManager::instance()->CurrentScore, score);
    ASSERT_EQ(CounterText(), "50");
    ASSERT_TRUE(controller->Session().MovePlaying()) << "the move is still playing";

    Launch();
    EXPECT_EQ(Stored("TotalCoinCount"), 53);
    EXPECT_EQ(Stored("CurrHex"), score);
    EXPECT_EQ(Stored("HexBest"), score);
    EXPECT_EQ(Stored("UnlockGiftScore"), score);
    StartMode(GameMode::Hexagon);
    Pass(0.5f);
    Bind();
    EXPECT_EQ(ScoreManager::instance()->CurrentScore, score);
    EXPECT_EQ(controller->Game().score, score);
    EXPECT_EQ(ScoreManager::instance()->UnlockGiftScore, score);
    EXPECT_EQ(CounterText(), "53");
}

TEST_F(Coins, AFlyingCoinSwellsTurnsAndLandsOnTheCounter) {
    StartGame(GameMode::Hexagon);
    engine::Vec2 from = grids->HexCellAt(0, 4)->Position;
    coins->CreateCoinObj(from);
    ASSERT_EQ(FlyingCoins().size(), 1u);
    engine::Node& coin = *FlyingCoins()[0];
    EXPECT_NEAR(coin.position().x, from.x, 1e-4);
    EXPECT_NEAR(coin.position().y, from.y, 1e-4);
    EXPECT_FLOAT_EQ(coin.localScale().x, 0.5f);
    engine::Vec3 landing = coins->GameOnUIGoldCoin->position() + engine::Vec3(-0.5f, 0, 0);
    engine::Node& sparkle = *coins->GameOnUIGoldCoin->child(0)->child(0);

    Pass(0.35f);
    EXPECT_NEAR(coin.localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(std::abs(coin.localRotation()), 180, 1e-3);
    Pass(0.35f);
    EXPECT_NEAR(coin.localScale().x, 0.5f, 1e-3);
    EXPECT_NEAR(coin.position().x, landing.x, 1e-3);
    EXPECT_NEAR(coin.position().y, landing.y, 1e-3);
    EXPECT_TRUE(sparkle.activeSelf());
    Pass(1 / 60.0f);
    EXPECT_TRUE(FlyingCoins().empty());

    // A second coin landing keeps the sparkle on for 2 s after it, past the first one's 2 s.
    coins->CreateCoinObj(from);
    Pass(2);
    EXPECT_TRUE(sparkle.activeSelf());
    Pass(0.7f);
    EXPECT_FALSE(sparkle.activeSelf());
}

TEST_F(Coins, TheLabelAppearsAsTheCoinLandsRisesAndGoes) {
    StartGame(GameMode::Rectangle);
    coins->CreateCoinText(7, &CounterNumber());
    ASSERT_EQ(AddedLabels().size(), 1u);
    engine::UiText& label = *AddedLabels()[0];
    EXPECT_EQ(label.text, "+7");
    Pass(0.05f);
    float startY = label.node().position().y;
    Pass(0.6f);
    EXPECT_EQ(label.color.a, 0);
    Pass(0.3f);  // nearly the whole fade-in
    EXPECT_NEAR(label.color.a, 1, 0.05f);
    float midY = label.node().position().y;
    EXPECT_GT(midY, startY);
    Pass(0.233f);  // a frame before the label goes: nearly risen, nearly faded out
    EXPECT_NEAR(label.node().position().y, startY + 0.35f, 0.01f);
    EXPECT_LT(label.color.a, 0.1f);
    Pass(1 / 60.0f);
    EXPECT_TRUE(AddedLabels().empty());
}

TEST_F(Coins, PriceTagsFollowTheGameTheyBelongTo) {
    StartGame(GameMode::Hexagon, 500);
    ButtonManager& buttons = *ButtonManager::instance();
    EXPECT_EQ(PriceTag(buttons.RefreshBtn, 0), "25");
    controller->Tools().ClickRefreshBtn();
    Pass(1);
    EXPECT_EQ(PriceTag(buttons.RefreshBtn, 0), "50");
    controller->Tools().ClickRefreshBtn();
    Pass(1);
    EXPECT_EQ(PriceTag(buttons.RefreshBtn, 0), "100");
    EXPECT_EQ(CounterText(), std::to_string(500 - 25 - 50));

    // Coming back to the saved game brings its prices back.
    Launch();
    StartMode(GameMode::Hexagon);
    Bind();
    EXPECT_EQ(coins->currRefreshNeededCoin, 100);
    EXPECT_EQ(PriceTag(ButtonManager::instance()->RefreshBtn, 0), "100");
    EXPECT_EQ(PriceTag(ButtonManager::instance()->ChuiziBtn, 1), "25");
    EXPECT_EQ(PriceTag(ButtonManager::instance()->RetryBtn, 0), "25");
    EXPECT_FALSE(ButtonManager::instance()->RefreshBtn->child(1)->activeSelf());

    // The square board has its own prices; a new hexagon game starts at 25 again.
    Launch();
    StartMode(GameMode::Rectangle);
    EXPECT_EQ(PriceTag(ButtonManager::instance()->RefreshBtn, 0), "25");
    EXPECT_EQ(Stored("Hex_CurrentRefreshToolNeededCoin"), 100);
    eng().data().Remove("HexGameData.json");
    Launch();
    StartMode(GameMode::Hexagon);
    EXPECT_EQ(PriceTag(ButtonManager::instance()->RefreshBtn, 0), "25");
    EXPECT_EQ(Stored("Hex_CurrentRefreshToolNeededCoin"), 25);
}

TEST_F(Coins, TheStoreSlidesUpAndBackDown) {
    StartGame(GameMode::Hexagon);
    engine::Node& store = *coins->CoinStoreUI;
    auto& content = *store.child(0)->Get<engine::RectTransform>();
    ASSERT_FALSE(store.activeSelf());
    coins->ShowCoinStore();
    EXPECT_TRUE(store.activeSelf());
    EXPECT_EQ(content.anchoredPosition(), (engine::Vec2{0, -1200}));
    Pass(0.4f);
    EXPECT_EQ(content.anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(coins->storeCoinsNumText->text, "50");

    coins->HiddenCoinStore();
    Pass(0.35f);
    EXPECT_TRUE(store.activeSelf());
    EXPECT_LT(content.anchoredPosition().y, -600);
    Pass(0.05f);
    EXPECT_FALSE(store.activeSelf());
    EXPECT_EQ(content.anchoredPosition(), (engine::Vec2{0, -1200}));
}

TEST_F(Coins, AStoreVideoPays25AndTheOfferRestsForAMinute) {
    StartGame(GameMode::Hexagon);
    coins->ShowCoinStore();
    Pass(0.5f);
    engine::UiText& time = *coins->videoTimeText;
    auto ready = [&] {
        return coins->movieBtn->interactable && coins->movieBg->activeSelf() && !time.node().activeSelf();
    };
    ASSERT_TRUE(ready());

    coins->ClickWatchVideoBtnForCoins();  // no network has a video: nothing happens but the overlay hides
    ASSERT_TRUE(ready());
    EXPECT_EQ(GlobalValue::TotalCoinCount, 50);
    EXPECT_EQ(Stored("videoTime_coins"), 0);
    EXPECT_FALSE(PopTipUI::instance->Loading->activeSelf());

    coins->WatchVideoCallBack();  // as the video controller does on a reward
    EXPECT_EQ(GlobalValue::TotalCoinCount, 75);
    EXPECT_EQ(Stored("TotalCoinCount"), 75);
    EXPECT_EQ(Stored("videoTime_coins"), CoinManager::GetSecFrom2010());
    Pass(0.25f);
    int shown = std::stoi(coins->storeCoinsNumText->text);
    EXPECT_GT(shown, 50);
    EXPECT_LT(shown, 75);
    Pass(0.3f);
    EXPECT_EQ(coins->storeCoinsNumText->text, "75");
    EXPECT_EQ(CounterText(), "75");

    EXPECT_FALSE(ready());
    EXPECT_FALSE(coins->movieBtn->interactable);
    EXPECT_EQ(time.text, "01:00");
    Pass(0.5f);
    EXPECT_EQ(time.text, "00:59");
    Pass(58.95f);
    EXPECT_EQ(time.text, "00:00");  // exactly a minute after the reward
    EXPECT_FALSE(ready());

    // The rest survives a restart.
    Launch();
    StartMode(GameMode::Hexagon);
    Bind();
    CoinManager::Instance->ShowCoinStore();
    Pass(1 / 60.0f);
    EXPECT_EQ(coins->videoTimeText->text, "00:00");
    EXPECT_FALSE(coins->movieBtn->interactable);
    Pass(1);
    EXPECT_TRUE(coins->movieBtn->interactable);
    EXPECT_TRUE(coins->movieBg->activeSelf());
    EXPECT_FALSE(coins->videoTimeText->node().activeSelf());
}

TEST_F(Coins, SecondsAreCountedFromTheStartOf2015OnTheLocalCalendar) {
    CoinManager::LocalClock = [] { return kLocal2015; };
    EXPECT_EQ(CoinManager::GetSecFrom2010(), 0);
    CoinManager::LocalClock = [] { return kLocal2015 + 86400 + 59; };
    EXPECT_EQ(CoinManager::GetSecFrom2010(), 86459);
    // The device clock: the local time differs from UTC by the zone, at most 14 hours.
    CoinManager::LocalClock = nullptr;
    int64_t utc = static_cast<int64_t>(std::time(nullptr)) - kLocal2015;
    EXPECT_NEAR(static_cast<double>(CoinManager::GetSecFrom2010()), static_cast<double>(utc), 14 * 3600 + 60);
}

TEST_F(Coins, ToolUsageIsReportedPerToolWithTheGamesTotal) {
    struct Case {
        GameMode mode;
        int refresh, hammer, withdraw;
        const char* refreshCode;
        const char* hammerCode;
        const char* backCode;
    };
    const Case cases[] = {
        {GameMode::Hexagon, 2, 1, 0, "010300020003", "010200010003", "010100000003"},
        {GameMode::Rectangle, 0, 0, 12, "020300000012", "020200000012", "020100120012"},
    };
    for (const Case& c : cases) {
        StartGame(c.mode);
        coins->refreshtimes = c.refresh;
        coins->hammertimes = c.hammer;
        coins->withdrawtimes = c.withdraw;
        events.clear();
        coins->UploadToolTimesEachGame();
        ASSERT_EQ(events.size(), 3u);
        for (const auto& e : events)
            EXPECT_EQ(e.eventId, "GameProps");
        EXPECT_EQ(events[0].values, (std::map<std::string, std::string>{{"Refresh", c.refreshCode}}));
        EXPECT_EQ(events[1].values, (std::map<std::string, std::string>{{"Hammer", c.hammerCode}}));
        EXPECT_EQ(events[2].values, (std::map<std::string, std::string>{{"Back", c.backCode}}));
    }
}

// A balance at the top of int stays there instead of wrapping negative, and a negative stored balance (as
// an old wrap left it) is refused.
TEST_F(Coins, TheBalanceNeitherWrapsNorStartsBelowZero) {
    StartGame(GameMode::Hexagon, INT_MAX - 1);
    EXPECT_EQ(GlobalValue::TotalCoinCount, INT_MAX - 1);
    RunPassAfterAMerge(7, 1000);  // 5 chain coins and 10 point coins
    EXPECT_EQ(GlobalValue::TotalCoinCount, INT_MAX);
    coins->WatchVideoCallBack();
    EXPECT_EQ(GlobalValue::TotalCoinCount, INT_MAX);
    EXPECT_EQ(Stored("TotalCoinCount"), INT_MAX);

    StartGame(GameMode::Hexagon, -5);
    EXPECT_EQ(GlobalValue::TotalCoinCount, 0);
}

TEST(CoinSums, SaturateAndPricesStopAtTheTop) {
    struct Case {
        int balance;
        int64_t coins;
        int sum;
    };
    const Case sums[] = {{50, 25, 75}, {INT_MAX - 10, 25, INT_MAX}, {INT_MAX, INT64_MAX, INT_MAX},
                         {10, -25, 0}, {0, INT64_MIN, 0},           {INT_MAX, -1, INT_MAX - 1}};
    auto store = engine::SettingsStore::OpenInMemory();
    for (const Case& c : sums) {
        store->SetInt("TotalCoinCount", c.balance);
        CoinBalance::Load(*store);
        CoinBalance::Add(*store, c.coins);
        EXPECT_EQ(CoinBalance::Get(), c.sum) << c.balance << " + " << c.coins;
        EXPECT_EQ(store->GetInt("TotalCoinCount"), c.sum);
    }
    store->SetInt("TotalCoinCount", -1);
    CoinBalance::Load(*store);
    EXPECT_EQ(CoinBalance::Get(), 0);
    // The scene's prices follow the rules' doubling, so a price stays 25 times a power of two and the
    // highest one never doubles past the top of an int.
    EXPECT_EQ(ModeSettings::NextPrice(25), 50);
    EXPECT_EQ(ModeSettings::NextPrice(rules::kHighestPrice / 2), rules::kHighestPrice);
    EXPECT_EQ(ModeSettings::NextPrice(rules::kHighestPrice), rules::kHighestPrice);
    EXPECT_EQ(ModeSettings::StoredPrice(0), 25);
    EXPECT_EQ(ModeSettings::StoredPrice(-100), 25);
    EXPECT_EQ(ModeSettings::StoredPrice(30), 25);
    EXPECT_EQ(ModeSettings::StoredPrice(200), 200);
    EXPECT_EQ(ModeSettings::StoredPrice(rules::kHighestPrice), rules::kHighestPrice);
}

}  // namespace
