// The finish of a game and the game-over screen.
#include "ui/screens/game_over_screen.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "engine/core/log.h"
#include "play/normal_game_controller.h"
#include "services/timer.h"
#include "ui/coin_manager.h"
#include "ui/dialog_motion.h"
#include "ui/score_manager.h"
#include "ui/screens/comment_dialog.h"
#include "ui/screens/rewarded_video.h"
#include "ui/screens/screen_motion.h"
#include "ui/sound_manager.h"

namespace {

// Closes a lost game and runs the screen that follows. GameOverForSure settles everything at once
// (save, scores, tool counts) while the board is still visible, and after this delay
// ShowGameOverScreen swaps the screens and starts the entrance. From there the player retries,
// goes home or watches a video for coins. The video button's active state is shared:
// PlaceRetryButton reads it to choose the retry button's column, so it has to be set first.
constexpr float kToGameOverScreenSeconds = 1.25f;

}  // namespace

// Reached from ContinueOffer when no offer can be made or the offer is declined. The stored offer
// mark is cleared first, since the game can no longer be continued.
void GameOverScreen::GameOverForSure() {
    engine::Engine& eng = Eng();
    eng.store().SetInt(CommonConstants::RebornOfferOpenKey(GlobalValue::Hexagon()), 0);
    if (NormalGameController* game = NormalGameController::instance())
        game->FinishGame();
    if (videoforcoinBtn_GameOver)
        videoforcoinBtn_GameOver->SetActive(VideoReady());
    // Has to follow the SetActive above, because the position depends on whether the video button
    // is active. No animation is needed while the screen is not yet up.
    PlaceRetryButton(false);
    GlobalValue::IsPlayingGame = false;
    DeleteCurrentSave();
    host_.SetGameButtonsInteractable(false);
    if (ScoreManager* score = ScoreManager::instance()) {
        if (Scroe_GameOverText)
            Scroe_GameOverText->text = std::to_string(score->CurrentScore);
        // The larger of the two is taken because the current score is uploaded only below: with a
        // best of 300 and a score of 450 the label reads 450 either way.
        if (BestScroe_GameOverText)
            BestScroe_GameOverText->text = std::to_string(std::max(score->BestScore, score->CurrentScore));
        score->UploadCurrentScore();
        engine::Log("--current score {} best score {}", score->CurrentScore, score->BestScore);
        ScoreManager::ReportFinishedGame(eng.store(), GlobalValue::Gamemode, score->CurrentScore,
                                         score->BestScore);
    }
    if (CoinManager::Instance)
        CoinManager::Instance->UploadToolTimesEachGame();
    eng.routines.Start(CreateUIPopText(GlobalValue::isChinese ? "无法再放置！" : "Out Of Move!", 0.1f), root);
    SoundManager::Play(SoundManager::GameOverSource);
    eng.routines.DelayedCall(
        kToGameOverScreenSeconds, [this] { ShowGameOverScreen(); }, root);
}

// The board is destroyed only now, so that it stays in view behind the floating message. The
// comment dialog then either opens its prompt or offers the interstitial.
void GameOverScreen::ShowGameOverScreen() {
    host_.DestroyCurrentGame();
    host_.ShowGameScreen(false);
    SetShown(true);
    if (CoinManager::Instance)
        CoinManager::Instance->UpdateGoldCoinUiText();
    comment_.JudgeToShowCommentUI();
    OstraLib::AdsManager::instance().ShowADBanner(OstraLib::BOTTOM_Y_0);
    ShowGameOverAnimation();
}

// The cards come in from both sides (each finished slide shows the new-record mark when there is one), the
// buttons rise from below.
void GameOverScreen::ShowGameOverAnimation() {
    // Children 2 (the cards) and 3 (the buttons) are used below, so fewer than four children means
    // there is nothing to animate.
    if (!root || root->childCount() < 4)
        return;
    engine::Engine& eng = Eng();
    // Hidden again for each game over; only a finished slide with a new record brings it back.
    if (newrecordObj)
        newrecordObj->SetActive(false);
    engine::Node& cards = *root->child(2);
    for (size_t i = 0; i < cards.childCount() && i < 2; ++i) {
        engine::Node& card = *cards.child(i);
        auto* rect = card.Get<engine::RectTransform>();
        // Finishing a running slide first puts the card at its resting place. Otherwise the
        // position read next as home would be one from the middle of the slide, and the card would
        // end up there.
        eng.tweens.Kill(&card, true);
        engine::Vec2 home = rect->anchoredPosition();
        // The first card starts at the left, the second at the right; both keep their height.
        rect->SetAnchoredPosition({i == 0 ? -700.0f : 700.0f, home.y});
        eng.tweens.AnchorPos(*rect, home, 1)->SetEase(engine::Ease::OutQuint).OnComplete([this] {
            ScoreManager* score = ScoreManager::instance();
            if (score && score->NeedToShowNeedRecordSign) {
                engine::Log("--------------show new record sign");
                ShowNewRecordUI();
            }
        });
    }
    engine::Node& row = *root->child(3);
    for (size_t i = 0; i < row.childCount(); ++i) {
        engine::Node& button = *row.child(i);
        auto* rect = button.Get<engine::RectTransform>();
        // Same order as for the cards: finish the old motion, then read the resting place.
        eng.tweens.Kill(&button, true);
        engine::Vec2 home = rect->anchoredPosition();
        ScreenMotion::UIMoveAnimation(button, {home.x, home.y - 400}, home, 0.5f);
    }
}

// Past the score's last digit, growing from three times its size. Digits are of one width, a little over
// half the font size, so the score's right end is known from its length.
void GameOverScreen::ShowNewRecordUI() {
    if (!newrecordObj)
        return;
    newrecordObj->SetActive(true);
    constexpr float kDigitWidth = 0.58f;  // of the font size
    constexpr float kGap = 10;
    float digits = static_cast<float>(Scroe_GameOverText ? Scroe_GameOverText->text.size() : 1);
    float fontSize = Scroe_GameOverText ? Scroe_GameOverText->fontSize : 96;
    // Half of the score's width lies right of its middle. Four digits at size 96 give 4 * 0.58 *
    // 96 / 2 = 111.36, plus the gap 121.36.
    if (auto* rect = newrecordObj->Get<engine::RectTransform>())
        rect->SetAnchoredPosition({digits * kDigitWidth * fontSize / 2 + kGap, 35});
    engine::Engine& eng = Eng();
    // Both cards call this when they land, so a growth may already be running; it is dropped
    // without completing, as the scale is set anew right after.
    eng.tweens.Kill(newrecordObj);
    newrecordObj->SetLocalScale({3, 3});
    eng.tweens.Scale(*newrecordObj, {1, 1}, 0.45f);
}

// The floating message falls in from the top of the screen, settles and goes after a second.
engine::Routine GameOverScreen::CreateUIPopText(std::string text, float delay) {
    co_await engine::WaitSeconds{delay};
    engine::Engine& eng = Eng();
    engine::Node* canvas = eng.scene().Find("Canvas");
    if (!canvas || !UIPopText)
        co_return;
    engine::Node& pop = engine::Instantiate(UIPopText, *canvas);
    if (engine::Node* label = pop.child(0))
        if (auto* t = label->Get<engine::UiText>())
            t->text = text;
    pop.SetPosition({0, 10, 0});
    auto sequence = eng.tweens.CreateSequence(&pop);
    sequence->Append(eng.tweens.Move(pop, {0, 0, 0}, 0.5f));
    sequence->Append(eng.tweens.Move(pop, {0, 1, 0}, 0.25f));
    // The two moves take 0.75 s together, which leaves the message at rest for about a quarter of
    // a second before it is destroyed.
    eng.routines.DelayedCall(
        1, [&pop] { pop.Destroy(); }, &pop);
}

void GameOverScreen::RestartGameInGameOverUI() {
    SetShown(false);
    host_.ShowGameScreen(true);
    host_.SetGameButtonsInteractable(true);
    host_.StartNewGame();
    OfferInterstitial("GameOverRetry");
}

void GameOverScreen::ClickHomeBtnInGameOverUI() {
    LoadHome(Eng());
}

// Counted on every press, paid only for a rewarded video.
void GameOverScreen::ClickWatchVideoBtnForCoins_GameOver() {
    CountAndTrack(Eng().store(), "AddCoinsOver");
    ShowVideo([this] { VideoCallBackForCoins_GameOver(); }, "GetCoinsInGameOver");
}

void GameOverScreen::VideoCallBackForCoins_GameOver() {
    // The short wait lets the payout and its animation start a moment after the reward arrives, as
    // with the continue offer.
    OstraLib::Timer::createTimer(Eng().scene(), "GameOverCoinsTimer").startTiming(0.2f, [this] {
        GameOverVideoCoins();
    });
}

// The button pays once a game over: it shrinks away, a coin flies to the balance, "+25" rises by it.
void GameOverScreen::GameOverVideoCoins() {
    engine::Engine& eng = Eng();
    // Paid before any of the animation, so the coins do not depend on the button or the coin
    // manager being there.
    CoinBalance::Add(eng.store(), CoinManager::kVideoCoins);
    CoinManager* coins = CoinManager::Instance;
    if (videoforcoinBtn_GameOver) {
        engine::Node* button = videoforcoinBtn_GameOver;
        // Keeps a second press from starting another video while the button shrinks.
        if (auto* face = button->Get<engine::Button>())
            face->interactable = false;
        eng.tweens.Scale(*button, {0, 0}, dialog_motion::kSeconds)->OnComplete([this, button] {
            // Scale and interactability are restored on the hidden button, because the next game
            // over only switches it active again.
            button->SetLocalScale({1, 1});
            button->SetActive(false);
            if (auto* face = button->Get<engine::Button>())
                face->interactable = true;
            SoundManager::Play(SoundManager::CollectCoinSource);
            // Runs after the button is inactive, so the retry button finds itself alone and slides
            // to the middle.
            PlaceRetryButton(true);
        });
        if (coins && coins->GameOverUIGoldCoin)
            coins->CreateCoinCopy(button->position(), coins->GameOverUIGoldCoin);
    }
    if (coins && coins->GameOverUIGoldCoin)
        coins->CreateCoinText(CoinManager::kVideoCoins, coins->GameOverUIGoldCoin->child(1));
}

void GameOverScreen::PlaceRetryButton(bool animate) {
    engine::Node* retry = root ? root->FindDescendant("RestartBtnInGameOver") : nullptr;
    auto* rect = retry ? retry->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    bool alone = !videoforcoinBtn_GameOver || !videoforcoinBtn_GameOver->activeSelf();
    // The horizontal place is 0 when alone and -150 beside the video button; the height is kept.
    engine::Vec2 place{alone ? 0.0f : -kGameOverColumn, rect->anchoredPosition().y};
    engine::Engine& eng = Eng();
    eng.tweens.Kill(retry, true);
    if (animate)
        eng.tweens.AnchorPos(*rect, place, 0.3f)->SetEase(engine::Ease::OutQuint);
    else
        rect->SetAnchoredPosition(place);
}
