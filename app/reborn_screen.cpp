// The continue offer: a five-second ring, a video to continue, and no thanks.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/count_time_manager.h"
#include "ui/screens/continue_offer.h"

using namespace ui_builder;

// The countdown's children: 0 the track, 1 the ring that empties, 2 the seconds.
engine::Node& BuildRebornScreen(engine::Node& canvas, ContinueOffer& offer) {
    engine::Node& dialog = AddDialog(canvas, "RebornUI", {580, 720});
    engine::Node& panel = *dialog.child(0);
    AddBilingualText(panel, "Title", {0.5f, 1}, {0, -70}, {520, 70}, "继续游戏？", "Continue?", 54,
                     palette::kInk, true, "Untagged");
    // The centre lies 250 below the panel's top, so the 220-high square spans 140 to 360 and
    // clears the hint, which starts at 385.
    engine::Node& countdown = Anchored(panel, "Countdown", {0.5f, 1}, {0, -250}, {220, 220});
    engine::Node& track = Stretched(countdown, "Track");
    AddImage(track, "ring", palette::kPanelInset).raycastTarget = false;
    engine::Node& ring = Stretched(countdown, "TimeCountImg");
    engine::Image& fill = AddImage(ring, "ring", palette::kVideo);
    // A radial fill lets part of the ring be drawn; the full track beneath shows wherever the ring
    // has emptied.
    fill.fill = engine::FillMethod::Radial360;
    fill.raycastTarget = false;
    engine::Node& seconds = Stretched(countdown, "Seconds");
    AddText(seconds, "5", 96, palette::kInk, true);
    // The manager sits on the ring's own node and is passed neither the image nor the seconds text
    // here, so keep this node and the order of its siblings unchanged.
    ring.Add<CountTimeManager>();
    AddBilingualText(panel, "Hint", {0.5f, 1}, {0, -410}, {520, 50}, "底部的格子将被清除",
                     "The bottom cells clear", 30, palette::kInkSoft, false, "Untagged");
    // From here the anchor is the panel's bottom edge, so y counts upwards: this button spans 115
    // to 225 and the cancel button 20 to 100, 15 apart.
    engine::Node& watch = AddLabelButton(panel, "ContinueBtnInReborn", {0.5f, 0}, {0, 170}, {440, 110},
                                         palette::kVideo, "看视频继续", "Watch to continue", palette::kWhite,
                                         [&offer] { offer.ClickContinueBtnInRebornUI(); });
    AddButtonIcon(watch, "icon_video");
    AddLabelButton(panel, "CancelBtnInReborn", {0.5f, 0}, {0, 60}, {300, 80}, palette::kPanelInset, "不用了",
                   "No thanks", palette::kInk, [&offer] { offer.ClickCancelBtnInRebornUI(); });
    offer.root = &dialog;
    return dialog;
}
