// The pause dialog: continue, restart and home.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/screens/pause_dialog.h"

using namespace ui_builder;

// Builds the pause dialog under the canvas and ties its three buttons to the PauseDialog, which
// the click lambdas hold by reference, so it must outlive these nodes.
engine::Node& BuildPauseScreen(engine::Node& canvas, PauseDialog& pause) {
    engine::Node& dialog = AddDialog(canvas, "PauseUI", {560, 620});
    engine::Node& panel = *dialog.child(0);
    AddBilingualText(panel, "Title", {0.5f, 1}, {0, -80}, {500, 80}, "暂停", "Paused", 60, palette::kInk,
                     true, "Untagged");
    // Positions are button centres measured down from the panel's top: this one spans 165 to 275
    // and Restart starts at 310, leaving a gap of 35.
    AddLabelButton(panel, "ContinueBtn", {0.5f, 1}, {0, -220}, {420, 110}, palette::kVideo, "继续",
                   "Continue", palette::kWhite, [&pause] { pause.ClickContinueBtnInPauseUI(); });
    AddLabelButton(panel, "RestartBtn", {0.5f, 1}, {0, -360}, {420, 100}, palette::kHexagonMode, "重新开始",
                   "Restart", palette::kWhite, [&pause] { pause.RestartGameInPauseUI(); });
    AddLabelButton(panel, "HomeBtn", {0.5f, 1}, {0, -490}, {420, 100}, palette::kPanelInset, "主菜单", "Home",
                   palette::kInk, [&pause] { pause.ClickHomeBtnInPauseUI(); });
    pause.root = &dialog;
    return dialog;
}
