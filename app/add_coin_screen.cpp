// The add-coin dialog: a video for 25 coins during play.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/screens/add_coin_dialog.h"

using namespace ui_builder;

// Panel children: 0 the offer, 1 the result, 2 the coins, 3 watch, 4 close, 5 the cancel cross.
engine::Node& BuildAddCoinScreen(engine::Node& canvas, AddCoinDialog& addCoin) {
    // AddDialog's child 0 is the panel that everything below is built into. The panel's children
    // are addressed by index, so the order of these calls matters: a new element belongs after the
    // cancel cross.
    engine::Node& dialog = AddDialog(canvas, "addedCoinUi", {580, 600});
    engine::Node& panel = *dialog.child(0);
    engine::Node& offer = Anchored(panel, "Offer", {0.5f, 1}, {0, -90}, {540, 120});
    AddBilingualText(offer, "Text", {0.5f, 0.5f}, {0, 0}, {540, 110}, "看一段视频\n获得 25 金币",
                     "Watch a video\nfor 25 coins", 40, palette::kInk, true, "Untagged");
    // Takes the same place and size as the offer, so the two are meant to be shown in turn.
    engine::Node& result = Anchored(panel, "Result", {0.5f, 1}, {0, -90}, {540, 120});
    AddBilingualText(result, "Text", {0.5f, 0.5f}, {0, 0}, {540, 110}, "获得 25 金币！", "You got 25 coins!",
                     44, palette::kInk, true, "Untagged");
    engine::Node& coins = Anchored(panel, "Coins", {0.5f, 0.5f}, {0, 10}, {200, 150});
    AddImage(coins, "coin_pile", palette::kGold).raycastTarget = false;
    // The click handlers keep a reference to addCoin, so it has to outlive the dialog's nodes.
    engine::Node& watch =
        AddLabelButton(panel, "OkBtnInAddCoin", {0.5f, 0}, {0, 110}, {420, 110}, palette::kVideo, "看视频",
                       "Watch video", palette::kWhite, [&addCoin] { addCoin.ClickOkBtnInAddCoinUI(); });
    AddButtonIcon(watch, "icon_video");
    // Covers the same spot as the watch button and replaces it once the coins are given.
    AddLabelButton(panel, "CloseBtnAfterAddedCoin", {0.5f, 0}, {0, 110}, {420, 110}, palette::kHexagonMode,
                   "好的", "OK", palette::kWhite, [&addCoin] { addCoin.ClickCloseBtnAfterAddedCoin(); });
    engine::Node& cancel = Anchored(panel, "CancelBtnInAddCoin", {1, 1}, {-20, -20}, {72, 72});
    AddImage(cancel, "close", palette::kInkSoft);
    AddButton(cancel, [&addCoin] { addCoin.ClickCancelBtnInAddCoinUI(); });
    // The dialog starts in its offer state, with the result and child 4, the OK button, hidden.
    result.SetActive(false);
    panel.child(4)->SetActive(false);
    addCoin.root = &dialog;
    return dialog;
}
