// The rate prompt.
#include "ui/screens/comment_dialog.h"

#include "board/global_value.h"

// Decides after a finished game between the rate prompt and an interstitial, by a count in
// GlobalValue::CommentTimes that is mirrored to "RateCount"; -1 in it means rated.
void CommentDialog::ClickCancelBtnAtCommentUI() {
    SetShown(false);
    Eng().store().SetInt("RateCount", 0);
}

void CommentDialog::ClickRateBtnAtCommentUI() {
    SetShown(false);
    if (RateStar)
        RateStar();
    Eng().store().SetInt("RateCount", -1);
    // JudgeToShowCommentUI reads this copy, not the store, so prompts stop in the running session
    // too.
    GlobalValue::CommentTimes = -1;
}

void CommentDialog::JudgeToShowCommentUI() {
    if (GlobalValue::CommentTimes == -1) {
        OfferInterstitial("GameOverEnd");
        return;
    }
    ++GlobalValue::CommentTimes;
    if (GlobalValue::CommentTimes % 5 == 0 && root)
        Grow();
    else
        OfferInterstitial("GameOverEnd");
    Eng().store().SetInt("RateCount", GlobalValue::CommentTimes);
}
