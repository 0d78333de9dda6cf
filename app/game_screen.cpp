// The game screen around the board: top bar with score and coins, tool buttons below the piece slot.
#include "app/coin_counter.h"
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "board/screen_fit.h"
#include "ui/button_manager.h"
#include "ui/center_pos.h"
#include "ui/coin_manager.h"
#include "ui/disabled_look.h"
#include "ui/score_manager.h"
#include "ui/tool_placement.h"
#include "ui/world_anchored.h"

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
    engine::Node& icon = Anchored(face, "Video", {0.5f, 0.5f}, {0, 0}, {34, 34});
    AddImage(icon, "icon_video", palette::kWhite);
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

void BuildTopBar(engine::Node& screen, ButtonManager& buttons, CoinManager& coins, ScoreManager& scores) {
    engine::Node& pause = Anchored(screen, "PauseBtn", {0, 1}, {58, -62}, {72, 72});
    AddImage(pause, "icon_pause", palette::kThemed).raycastTarget = true;
    pause.tag = "UIImage";
    AddButton(pause, [&buttons] { buttons.pause.ClickPauseBtnInGameOnUI(); });

    engine::Node& score = Anchored(screen, "Scroe_number", {0.5f, 1}, {0, -48}, {300, 72});
    scores.ScoreText = &AddText(score, "0", 60, palette::kThemed, true);
    score.tag = "UIText";
    engine::Node& best = Anchored(screen, "BestScroe", {0.5f, 1}, {0, -96}, {300, 28});
    scores.BestText = &AddText(best, "", 24, palette::kThemed, false);
    best.tag = "UIText";

    // Tapping the coin counter offers a video for coins.
    engine::Node& counter = BuildCoinCounter(screen, "GameOnUIGoldCoin",
                                             engine::Color{0.5f, 0.5f, 0.55f, 0.16f}, palette::kThemed);
    AddButton(counter, [&buttons] { buttons.addCoin.ClickAddCointnInGameOnUI(); });
    counter.children()[1]->tag = "UIText";
    engine::Node& plus = Anchored(counter, "Plus", {1, 0.5f}, {-4, 0}, {40, 40});
    AddImage(plus, "round_button", palette::kVideo).raycastTarget = false;
    engine::Node& cross = Anchored(plus, "Text", {0.5f, 0.5f}, {0, 2}, {40, 40});
    AddText(cross, "+", 32, palette::kWhite, true);
    coins.GameOnUIGoldCoin = &counter;
}

// The gift button left of the piece slot: a ring around it fills as points come in, the label below
// reads the same progress. The button turns alone when it shakes; ring and label stay put. Anchored at the
// centre, like the piece slot in world units, so it stays beside the slot on tall screens.
void BuildGift(engine::Node& screen, ButtonManager& buttons, ScoreManager& scores) {
    engine::Node& area = Anchored(screen, "Gift", {0, 0.5f}, {96, -340}, {124, 160});
    area.Add<WorldAnchored>().designPos = {96, -340};
    engine::Node& track = Anchored(area, "GiftRing", {0.5f, 1}, {0, -62}, {124, 124});
    AddImage(track, "ring", palette::kGold.WithAlpha(0.25f)).raycastTarget = false;
    engine::Node& fill = Anchored(area, "GiftCountImage", {0.5f, 1}, {0, -62}, {124, 124});
    engine::Image& progress = AddImage(fill, "ring", palette::kGold);
    progress.fill = engine::FillMethod::Radial360;
    progress.fillAmount = 0;
    progress.raycastTarget = false;
    engine::Node& button = Anchored(area, "GiftBtn", {0.5f, 1}, {0, -62}, {98, 98});
    AddImage(button, "round_button", palette::kGift);
    AddButton(button, [&buttons] { buttons.gift.ClickGiftBtnInGameOnUI(); }).interactable = false;
    engine::Node& icon = Anchored(button, "Icon", {0.5f, 0.5f}, {0, 3}, {62, 62});
    AddImage(icon, "gift_box", palette::kWhite);
    engine::Node& label = Anchored(area, "CurrPrecents", {0.5f, 0}, {0, 16}, {124, 32});
    scores.CurrPrecents = &AddText(label, "0.0%", 24, palette::kThemed, true);
    label.tag = "UIText";
    buttons.GiftBtn = &button;
    scores.GiftCountImage = &progress;
}

}  // namespace

engine::Node& BuildGameScreen(engine::Node& canvas, ButtonManager& buttons, CoinManager& coins,
                              ScoreManager& score) {
    engine::Node& screen = Stretched(canvas, "GameUI");
    buttons.gameOnButtonsCanvasG = &screen.Add<engine::CanvasGroup>();
    screen.Add<DisabledLook>().root = &screen;
    BuildTopBar(screen, buttons, coins, score);
    BuildGift(screen, buttons, score);

    // Under the piece slot, or beside it where the row would stand in the banner's strip (ToolPlacement).
    engine::Node& bar = Anchored(screen, "GameToolButtons", {0.5f, 0.5f}, {0, screen_fit::kToolRowY},
                                 {640, screen_fit::kToolRowHeight});
    bar.Add<engine::CanvasGroup>();
    ToolButton hammer = BuildTool(bar, "ChuiziBtn", -230, palette::kHammer, "icon_hammer", true);
    ToolButton refresh = BuildTool(bar, "RefreshBtn", 0, palette::kRefresh, "icon_refresh", false);
    ToolButton retry = BuildTool(bar, "RetryBtn", 230, palette::kWithdraw, "icon_withdraw", false);
    bar.Add<ToolPlacement>().tools = {hammer.button, refresh.button, retry.button};

    // The mode badge: tapping it pauses too, where restart and home are.
    engine::Node& badge = Anchored(screen, "ReplayButton", {0, 1}, {140, -62}, {56, 56});
    buttons.ReplayButtonImg = &AddImage(badge, "icon_hexagon_mode", palette::kThemed);
    badge.tag = "UIImage";
    AddButton(badge, [&buttons] { buttons.pause.ClickPauseBtnInGameOnUI(); });

    // Anchored at the centre like the camera, so on every screen shape it stays between the board and the
    // waiting piece, which are placed in world units from the centre.
    // On a pill of the panel's colour: it stands over the board's lowest cells.
    engine::Node& tutorial = Anchored(screen, "TutorialText", {0.5f, 0.5f}, {0, -240}, {250, 48});
    tutorial.Add<WorldAnchored>().designPos = {0, -240};
    AddImage(tutorial, "", palette::kPanel.WithAlpha(0), 24).raycastTarget = false;
    AddText(tutorial, "", 30, palette::kThemed, true);
    tutorial.tag = "UIText";
    tutorial.SetActive(false);
    buttons.TutorialText = &tutorial;

    // The tutorial's focus overlays over the whole screen; their material draws the window.
    for (const char* name : {"CenterPos", "UICenterPos"}) {
        engine::Node& overlay = Stretched(screen, name);
        AddImage(overlay, "", palette::kWhite.WithAlpha(0)).raycastTarget = false;
        overlay.Add<FocusMaterial>();
    }

    buttons.GameUI = &screen;
    buttons.GameToolButtons = &bar;
    buttons.ChuiziBtn = hammer.button;
    buttons.RefreshBtn = refresh.button;
    buttons.RetryBtn = retry.button;
    screen.SetActive(false);
    return screen;
}
