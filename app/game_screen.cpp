// The game screen around the board: top bar with score and coins, tool buttons below the piece slot.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/score_manager.h"

using namespace ui_builder;

namespace {

// A tool button: a round coloured face; the price tag is a pill with the price and a coin.
struct ToolButton {
    engine::Node* button;
    engine::Node* icon;
    engine::Node* tag;
    engine::Node* otherFace;  // shown instead of the price when the tool is free; hidden during play
};

// The pill is a darker shade of the button's face, so it reads on the day and the night background.
engine::Node& BuildPriceTag(engine::Node& button, engine::Color face) {
    engine::Node& tag = Anchored(button, "PriceTag", {0.5f, 0}, {0, 4}, {86, 34});
    AddImage(tag, "", engine::Color{face.r * 0.62f, face.g * 0.62f, face.b * 0.62f, 1}, 17);
    engine::Node& text = Anchored(tag, "Price", {0.5f, 0.5f}, {-12, 0}, {60, 34});
    AddText(text, "25", 22, palette::kWhite, true);
    engine::Node& coin = Anchored(tag, "Coin", {1, 0.5f}, {-20, 0}, {26, 26});
    AddImage(coin, "coin", palette::kGold);
    return tag;
}

engine::Node& BuildOtherFace(engine::Node& button) {
    engine::Node& face = Anchored(button, "VideoTag", {0.5f, 0}, {0, 4}, {86, 34});
    AddImage(face, "", palette::kGold, 17);
    face.SetActive(false);
    return face;
}

engine::Node& BuildIcon(engine::Node& button, const char* sprite) {
    engine::Node& icon = Anchored(button, "Icon", {0.5f, 0.5f}, {0, 10}, {54, 54});
    AddImage(icon, sprite, palette::kWhite);
    return icon;
}

// The hammer's icon is its first child (it grows while armed); the other two lead with the price tag.
ToolButton BuildTool(engine::Node& bar, const char* name, float x, engine::Color face, const char* icon,
                     bool iconFirst) {
    engine::Node& button = Anchored(bar, name, {0.5f, 0.5f}, {x, 0}, {100, 100});
    AddImage(button, "round_button", face);
    AddButton(button, [] {});
    ToolButton t{&button, nullptr, nullptr, nullptr};
    if (iconFirst)
        t.icon = &BuildIcon(button, icon);
    t.tag = &BuildPriceTag(button, face);
    t.otherFace = &BuildOtherFace(button);
    if (!iconFirst)
        t.icon = &BuildIcon(button, icon);
    return t;
}

void BuildTopBar(engine::Node& screen, CoinManager& coins, ScoreManager& scores) {
    engine::Node& pause = Anchored(screen, "PauseBtn", {0, 1}, {58, -62}, {72, 72});
    AddImage(pause, "icon_pause", palette::kThemed).raycastTarget = true;
    pause.tag = "UIImage";
    AddButton(pause, [] {});

    engine::Node& score = Anchored(screen, "Scroe_number", {0.5f, 1}, {0, -48}, {300, 72});
    scores.ScoreText = &AddText(score, "0", 60, palette::kThemed, true);
    score.tag = "UIText";
    AddBilingualText(screen, "BestTitle", {0.5f, 1}, {-36, -96}, {120, 28}, "最高", "BEST", 22,
                     palette::kThemed, false);
    engine::Node& best = Anchored(screen, "BestScroe", {0.5f, 1}, {40, -96}, {120, 28});
    scores.BestText = &AddText(best, "0", 24, palette::kThemed, true);
    best.tag = "UIText";

    // Coin counter: child 0 holds the coin (its first child is the sparkle), child 1 is the number.
    engine::Node& counter = Anchored(screen, "GameOnUIGoldCoin", {1, 1}, {-110, -62}, {170, 60});
    AddImage(counter, "", engine::Color{0.5f, 0.5f, 0.55f, 0.16f}, 30);
    engine::Node& coin = Anchored(counter, "Coin", {0, 0.5f}, {30, 0}, {48, 48});
    AddImage(coin, "coin", palette::kGold);
    engine::Node& sparkle = Anchored(coin, "Sparkle", {0.5f, 0.5f}, {0, 0}, {72, 72});
    AddImage(sparkle, "coin", palette::kGold.WithAlpha(0.4f));
    sparkle.SetActive(false);
    engine::Node& number = Anchored(counter, "CoinText", {0, 0.5f}, {105, 0}, {100, 50});
    AddText(number, "0", 32, palette::kThemed, true);
    number.tag = "UIText";
    coins.GameOnUIGoldCoin = &counter;
}

}  // namespace

engine::Node& BuildGameScreen(engine::Node& canvas, ButtonManager& buttons, CoinManager& coins,
                              ScoreManager& score) {
    engine::Node& screen = Stretched(canvas, "GameUI");
    BuildTopBar(screen, coins, score);

    engine::Node& bar = Anchored(screen, "GameToolButtons", {0.5f, 0}, {0, 66}, {640, 110});
    bar.Add<engine::CanvasGroup>();
    ToolButton hammer = BuildTool(bar, "ChuiziBtn", -230, palette::kHammer, "icon_hammer", true);
    ToolButton refresh = BuildTool(bar, "RefreshBtn", 0, palette::kRefresh, "icon_refresh", false);
    ToolButton retry = BuildTool(bar, "RetryBtn", 230, palette::kWithdraw, "icon_withdraw", false);

    engine::Node& badge = Anchored(screen, "ReplayButton", {0, 1}, {140, -62}, {56, 56});
    buttons.ReplayButtonImg = &AddImage(badge, "icon_hexagon_mode", palette::kThemed);
    badge.tag = "UIImage";

    engine::Node& tutorial = Anchored(screen, "TutorialText", {0.5f, 0}, {0, 400}, {600, 44});
    AddText(tutorial, "", 30, palette::kThemed, true);
    tutorial.tag = "UIText";
    tutorial.SetActive(false);
    buttons.TutorialText = &tutorial;

    buttons.GameUI = &screen;
    buttons.GameToolButtons = &bar;
    buttons.ChuiziBtn = hammer.button;
    buttons.RefreshBtn = refresh.button;
    buttons.RetryBtn = retry.button;
    screen.SetActive(false);
    return screen;
}
