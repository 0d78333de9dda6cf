// The rate prompt, shown on every fifth finished game until the player answered it.
#pragma once

#include <functional>

#include "ui/screens/screen.h"

class CommentDialog : public Screen {
  public:
    // The rate button opens the store page through this, when set.
    std::function<void()> RateStar;

    // "Later" counts again from 0 at the next launch; "rate" ends the prompts for good.
    void ClickCancelBtnAtCommentUI();
    void ClickRateBtnAtCommentUI();
    // At a finished game: the prompt, or the interstitial's timing point in its place.
    void JudgeToShowCommentUI();
};
