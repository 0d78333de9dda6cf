// The game-over screen: the score and the best slide in from both sides, the buttons rise from below.
#include "ui/screens/game_over_screen.h"
#include "ads/leaderboard.h"
#include "app/coin_counter.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/coin_manager.h"

using namespace ui_builder;

namespace {

engine::Node& BuildScoreCard(engine::Node& parent, const char* name, float y, const char* chinese,
                             const char* english, engine::UiText*& number, float size) {
    engine::Node& card = Anchored(parent, name, {0.5f, 0.5f}, {0, y}, {520, 190});
    AddImage(card, "", palette::kPanel, 36);
    card.tag = "UIPanel";
    AddBilingualText(card, "Label", {0.5f, 1}, {0, -40}, {480, 44}, chinese, english, 32, palette::kInkSoft,
                     true, "Untagged");
    engine::Node& text = Anchored(card, "Number", {0.5f, 0.5f}, {0, -22}, {480, 110});
    number = &AddText(text, "0", size, palette::kThemed, true);
    text.tag = "UIText";
    return card;
}

// The balance, where the video's coins land.
void BuildCounter(engine::Node& screen, CoinManager& coins) {
    coins.GameOverUIGoldCoin =
        &BuildCoinCounter(screen, "GameOverUIGoldCoin", palette::kPanel.WithAlpha(0.9f), palette::kThemed);
    coins.GameOverUIGoldCoin->tag = "UIPanel";
    coins.GameOverUIGoldCoin->children()[1]->tag = "UIText";
}

}  // namespace

// Children: 0 the dimmed board, 1 the title, 2 the two cards (they slide in from the sides), 3 the buttons
// (they rise), 4 the balance.
engine::Node& BuildGameOverScreen(engine::Node& canvas, GameOverScreen& gameOver, CoinManager& coins) {
    engine::Node& screen = Stretched(canvas, "GameOverUI");
    // The board is gone by now: the screen is a page of its own in the theme's colours, not a dim.
    engine::Node& backdrop = Stretched(screen, "Dim");
    AddImage(backdrop, "", palette::kThemed);
    backdrop.tag = "UIBackdrop";
    // One child for the title in both languages, so the cards and the buttons keep their places 2 and 3.
    engine::Node& title = Anchored(screen, "Title", {0.5f, 0.5f}, {0, 400}, {680, 110});
    AddBilingualText(title, "Text", {0.5f, 0.5f}, {0, 0}, {680, 110}, "游戏结束", "Game Over", 84,
                     palette::kThemed, true, "UIText");

    engine::Node& cards = Anchored(screen, "Cards", {0.5f, 0.5f}, {0, 0}, {720, 0});
    engine::Node& score =
        BuildScoreCard(cards, "ScoreCard", 170, "得分", "SCORE", gameOver.Scroe_GameOverText, 96);
    BuildScoreCard(cards, "BestCard", -50, "最高分", "BEST", gameOver.BestScroe_GameOverText, 64);
    // The new-record mark sits by the score's last digit: its place is where the digits end, so it hangs
    // from there to the right instead of covering them.
    engine::Node& record =
        Anchored(*score.FindDescendant("Number"), "NewRecord", {0.5f, 0.5f}, {0, 35}, {120, 48});
    record.Get<engine::RectTransform>()->SetPivot({0.1f, 0.5f});
    AddImage(record, "", palette::kGift, 24).raycastTarget = false;
    AddBilingualText(record, "Text", {0.5f, 0.5f}, {0, 0}, {110, 40}, "新纪录", "NEW", 28, palette::kWhite,
                     true, "Untagged");
    record.SetActive(false);
    gameOver.newrecordObj = &record;

    engine::Node& row = Anchored(screen, "Buttons", {0.5f, 0.5f}, {0, -300}, {720, 0});
    const float column = GameOverScreen::kGameOverColumn;
    AddLabelButton(row, "RestartBtnInGameOver", {0.5f, 0.5f}, {-column, 0}, {280, 110}, palette::kHexagonMode,
                   "再来一局", "Retry", palette::kWhite, [&gameOver] { gameOver.RestartGameInGameOverUI(); });
    engine::Node& video = AddLabelButton(
        row, "VideoForCoinBtnInGameOver", {0.5f, 0.5f}, {column, 0}, {280, 110}, palette::kVideo, "金币 +25",
        "Coins +25", palette::kWhite, [&gameOver] { gameOver.ClickWatchVideoBtnForCoins_GameOver(); });
    AddButtonIcon(video, "icon_video");
    // A smaller label keeps "Coins +25" clear of the icon.
    for (const char* name : {"Label_ch", "Label_en"})
        video.FindDescendant(name)->Get<engine::UiText>()->fontSize = 34;
    gameOver.videoforcoinBtn_GameOver = &video;
    engine::Node& home = AddLabelButton(row, "HomeBtnInGameOver", {0.5f, 0.5f}, {-column, -140}, {280, 90},
                                        palette::kPanel, "主菜单", "Home", palette::kThemed,
                                        [&gameOver] { gameOver.ClickHomeBtnInGameOverUI(); });
    home.tag = "UIPanel";
    for (const char* name : {"Label_ch", "Label_en"})
        home.FindDescendant(name)->tag = "UIText";
    // The leaderboards: on a phone the online ones, on the desktop the local one of this board.
    AddLabelButton(row, "LeaderboardBtnInGameOver", {0.5f, 0.5f}, {column, -140}, {280, 90}, palette::kGold,
                   "排行榜", "Leaderboard", palette::kWhite,
                   [] { OstraLib::Leaderboard::ShowLeaderboard(); });

    BuildCounter(screen, coins);
    gameOver.root = &screen;
    screen.SetActive(false);
    return screen;
}
