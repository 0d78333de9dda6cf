// The rate prompt shown on every fifth finished game.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/screens/comment_dialog.h"

using namespace ui_builder;

// The two answers sit side by side at the bottom of the panel: later on the left, rate on the right.
engine::Node& BuildCommentScreen(engine::Node& canvas, CommentDialog& comment) {
    engine::Node& dialog = AddDialog(canvas, "CommentUI", {600, 560});
    engine::Node& panel = *dialog.child(0);
    engine::Node& stars = Anchored(panel, "Stars", {0.5f, 1}, {0, -100}, {400, 90});
    for (int i = 0; i < 5; ++i) {
        engine::Node& star = Anchored(stars, "Star" + std::to_string(i), {0.5f, 0.5f},
                                      {static_cast<float>(i - 2) * 80, 0}, {70, 70});
        AddImage(star, "icon_star", palette::kRate).raycastTarget = false;
    }
    AddBilingualText(panel, "Question", {0.5f, 1}, {0, -250}, {540, 140},
                     "喜欢光格合成吗？\n给我们评个分吧！", "Enjoying Lumatile?\nPlease rate us!", 40,
                     palette::kInk, true, "Untagged");
    AddLabelButton(panel, "CancelBtnAtComment", {0.5f, 0}, {-135, 90}, {240, 100}, palette::kPanelInset,
                   "以后再说", "Later", palette::kInk, [&comment] { comment.ClickCancelBtnAtCommentUI(); });
    AddLabelButton(panel, "RateBtnAtComment", {0.5f, 0}, {135, 90}, {240, 100}, palette::kRate, "去评分",
                   "Rate", palette::kWhite, [&comment] { comment.ClickRateBtnAtCommentUI(); });
    comment.root = &dialog;
    return dialog;
}
