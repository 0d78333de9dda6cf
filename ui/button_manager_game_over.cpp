// The screen controller's end of a game: the continue offer with its countdown and video, the finish, the
// game-over screen with its slides, retry, home and the video for coins.
#include <fmt/format.h>

#include "ads/ad_bridge.h"
#include "ads/ads_manager.h"
#include "ads/video_ad.h"
#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/normal_game_controller.h"
#include "services/timer.h"
#include "services/track_event.h"
#include "ui/ads_time_counter.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/count_time_manager.h"
#include "ui/pop_tip_ui.h"
#include "ui/score_manager.h"
#include "ui/sound_manager.h"

namespace {

constexpr float kToGameOverScreenSeconds = 1.25f;

// Without a VideoAD instance the answer is false, which RebornToPlay treats as no offer and
// GameOverForSure as no coin button.
bool VideoReady() {
    return OstraLib::VideoAD::instance && OstraLib::VideoAD::instance->VideoReady();
}

void CountDown(bool counting) {
    if (CountTimeManager::instance)
        CountTimeManager::instance->IsCountingTime = counting;
}

}  // namespace

// At most one offer a game, and none without a video ready at this moment.
void ButtonManager::RebornToPlay() {
    SetGameButtonsInteractable(false);
    bool hex = GlobalValue::Hexagon();
    bool& reborn = hex ? GlobalValue::IsReborn_Hex : GlobalValue::IsReborn_Rect;
    if (!VideoReady())
        reborn = true;
    if (reborn) {
        GameOverForSure();
        return;
    }
    reborn = true;
    engine()->store().SetInt(hex ? CommonConstants::HEX_CURRENT_REBORN : CommonConstants::RECT_CURRENT_REBORN,
                             1);
    engine()->store().SetInt(CommonConstants::RebornOfferOpenKey(hex), 1);
    OpenDialog(RebornUI);
    if (CountTimeManager::instance)
        CountTimeManager::instance->ShowCountdown();
}

void ButtonManager::ClickContinueBtnInRebornUI() {
    CountDown(false);
    OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    if (!video)
        return;
    video->SetRewardCallback([this] { WatchVideoCallBack_Relive(); });
    video->SetFailCallback([this] { FailedCallBack_Relive(); });
    AdsTimeCounter::Show("Relive");
}

void ButtonManager::ClickCancelBtnInRebornUI() {
    CountDown(false);
    // Hidden at once, without the shrink of CloseDialog, because the finish begins right away.
    if (RebornUI)
        RebornUI->SetActive(false);
    GameOverForSure();
}

// The reward comes while the video is still up: the clearing waits until the ad has closed (at most the
// video overlay's 10 s), so the player sees the cells go; 0.2 s later it plays.
void ButtonManager::WatchVideoCallBack_Relive() {
    engine()->routines.Start(RebornAfterTheAd(), &node());
}

engine::Routine ButtonManager::RebornAfterTheAd() {
    float until = engine()->clock.unscaledTime() + OstraLib::VideoAD::kOverlaySeconds;
    co_await engine::WaitUntil{[this, until] {
        return !OstraLib::AdBridge::instance().IsAding() || engine()->clock.unscaledTime() >= until;
    }};
    OstraLib::Timer::createTimer(engine()->scene(), "RebornTimer").startTiming(0.2f, [this] { Reborn(); });
}

void ButtonManager::Reborn() {
    engine()->store().SetInt(CommonConstants::RebornOfferOpenKey(GlobalValue::Hexagon()), 0);
    if (RebornUI)
        RebornUI->SetActive(false);
    // Takes back what RebornToPlay switched off when it made the offer.
    SetGameButtonsInteractable(true);
    if (ScoreManager* score = ScoreManager::instance())
        score->UploadReliveScore();
    if (NormalGameController* game = NormalGameController::instance())
        game->ClearGridsForReborn();
}

// The countdown goes on from where it stopped.
void ButtonManager::FailedCallBack_Relive() {
    CountDown(true);
    if (PopTipUI::instance) {
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? "暂无资源" : "Not Ready");
        PopTipUI::instance->LoadingInactive();
    }
    if (OstraLib::VideoAD::instance)
        OstraLib::VideoAD::instance->LoadingInactive();
}

// The game is over for good: its save goes, the scores are reported, "Out Of Move!" drops in, and 1.25 s
// later the game-over screen slides in over the board.
void ButtonManager::GameOverForSure() {
    engine()->store().SetInt(CommonConstants::RebornOfferOpenKey(GlobalValue::Hexagon()), 0);
    if (NormalGameController* game = NormalGameController::instance())
        game->FinishGame();
    if (videoforcoinBtn_GameOver)
        videoforcoinBtn_GameOver->SetActive(VideoReady());
    PlaceRetryButton(false);
    GlobalValue::IsPlayingGame = false;
    DeleteCurrentSave();
    SetGameButtonsInteractable(false);
    ScoreManager* score = ScoreManager::instance();
    if (score) {
        if (Scroe_GameOverText)
            Scroe_GameOverText->text = std::to_string(score->CurrentScore);
        if (BestScroe_GameOverText)
            BestScroe_GameOverText->text = std::to_string(std::max(score->BestScore, score->CurrentScore));
        score->UploadCurrentScore();
        engine::Log("--current score {} best score {}", score->CurrentScore, score->BestScore);
        ScoreManager::ReportFinishedGame(engine()->store(), GlobalValue::Gamemode, score->CurrentScore,
                                         score->BestScore);
    }
    if (CoinManager::Instance)
        CoinManager::Instance->UploadToolTimesEachGame();
    engine()->routines.Start(CreateUIPopText(GlobalValue::isChinese ? "无法再放置！" : "Out Of Move!", 0.1f),
                             &node());
    SoundManager::Play(SoundManager::GameOverSource);
    engine()->routines.DelayedCall(
        kToGameOverScreenSeconds, [this] { ShowGameOverScreen(); }, &node());
}

void ButtonManager::ShowGameOverScreen() {
    DestroyCurrentGame();
    if (GameUI)
        GameUI->SetActive(false);
    // Activated before ShowGameOverAnimation, which slides children of this node.
    if (GameOverUI)
        GameOverUI->SetActive(true);
    if (CoinManager::Instance)
        CoinManager::Instance->UpdateGoldCoinUiText();
    JudgeToShowCommentUI();
    OstraLib::AdsManager::instance().ShowADBanner(OstraLib::BOTTOM_Y_0);
    ShowGameOverAnimation();
}

// The cards come in from both sides (each finished slide shows the new-record mark when there is one), the
// buttons rise from below.
void ButtonManager::ShowGameOverAnimation() {
    // The cards are child 2 and the button row child 3, so fewer than four children means there is
    // nothing to animate.
    if (!GameOverUI || GameOverUI->childCount() < 4)
        return;
    // Hides the mark left from an earlier game; it comes back when a card's slide ends and the
    // score asks for it.
    if (newrecordObj)
        newrecordObj->SetActive(false);
    engine::Node& cards = *GameOverUI->child(2);
    for (size_t i = 0; i < cards.childCount() && i < 2; ++i) {
        engine::Node& card = *cards.child(i);
        auto* rect = card.Get<engine::RectTransform>();
        // Has to come before the position is read: in the middle of a slide the card is not at its
        // resting place, and that point would become its new home.
        engine()->tweens.Kill(&card, true);
        engine::Vec2 home = rect->anchoredPosition();
        rect->SetAnchoredPosition({i == 0 ? -700.0f : 700.0f, home.y});
        engine()->tweens.AnchorPos(*rect, home, 1)->SetEase(engine::Ease::OutQuint).OnComplete([this] {
            ScoreManager* score = ScoreManager::instance();
            if (score && score->NeedToShowNeedRecordSign) {
                engine::Log("--------------show new record sign");
                ShowNewRecordUI();
            }
        });
    }
    engine::Node& row = *GameOverUI->child(3);
    for (size_t i = 0; i < row.childCount(); ++i) {
        engine::Node& button = *row.child(i);
        auto* rect = button.Get<engine::RectTransform>();
        // Finished here and not left to UIMoveAnimation, whose own kill comes after home has been
        // read and would be too late for it.
        engine()->tweens.Kill(&button, true);
        engine::Vec2 home = rect->anchoredPosition();
        UIMoveAnimation(button, {home.x, home.y - 400}, home, 0.5f);
    }
}

// Past the score's last digit, growing from three times its size. Digits are of one width, a little over
// half the font size, so the score's right end is known from its length.
void ButtonManager::ShowNewRecordUI() {
    if (!newrecordObj)
        return;
    newrecordObj->SetActive(true);
    constexpr float kDigitWidth = 0.58f;  // of the font size
    constexpr float kGap = 10;
    float digits = static_cast<float>(Scroe_GameOverText ? Scroe_GameOverText->text.size() : 1);
    float fontSize = Scroe_GameOverText ? Scroe_GameOverText->fontSize : 96;
    if (auto* rect = newrecordObj->Get<engine::RectTransform>())
        rect->SetAnchoredPosition({digits * kDigitWidth * fontSize / 2 + kGap, 35});
    engine()->tweens.Kill(newrecordObj);
    newrecordObj->SetLocalScale({3, 3});
    engine()->tweens.Scale(*newrecordObj, {1, 1}, 0.45f);
}

// The floating message falls in from the top of the screen, settles and goes after a second.
engine::Routine ButtonManager::CreateUIPopText(std::string text, float delay) {
    // The text is taken by value because it has to survive this wait; a reference to the caller's
    // temporary string would be dead by then.
    co_await engine::WaitSeconds{delay};
    engine::Node* canvas = engine()->scene().Find("Canvas");
    if (!canvas || !UIPopText)
        co_return;
    engine::Node& pop = engine::Instantiate(UIPopText, *canvas);
    if (engine::Node* label = pop.child(0))
        if (auto* t = label->Get<engine::UiText>())
            t->text = text;
    pop.SetPosition({0, 10, 0});
    // It falls from y = 10 to 0 in 0.5 s and rises to 1 in 0.25 s, then rests for the last quarter
    // of its second.
    auto sequence = engine()->tweens.CreateSequence(&pop);
    sequence->Append(engine()->tweens.Move(pop, {0, 0, 0}, 0.5f));
    sequence->Append(engine()->tweens.Move(pop, {0, 1, 0}, 0.25f));
    engine()->routines.DelayedCall(
        1, [&pop] { pop.Destroy(); }, &pop);
}

void ButtonManager::RestartGameInGameOverUI() {
    if (GameOverUI)
        GameOverUI->SetActive(false);
    if (GameUI)
        GameUI->SetActive(true);
    SetGameButtonsInteractable(true);
    StartNewGame();
    OfferInterstitial("GameOverRetry");
}

void ButtonManager::ClickHomeBtnInGameOverUI() {
    LoadHome();
}

// Counted on every press, paid only for a rewarded video.
void ButtonManager::ClickWatchVideoBtnForCoins_GameOver() {
    engine::SettingsStore& store = engine()->store();
    int times = store.GetInt("AddCoinsOver") + 1;
    store.SetInt("AddCoinsOver", times);
    OstraLib::TrackEvent::Track("AddCoinsOver", "Times", std::to_string(times));
    OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    if (!video)
        return;
    video->SetRewardCallback([this] { VideoCallBackForCoins_GameOver(); });
    video->SetFailCallback([this] { FailedCallBack(); });
    AdsTimeCounter::Show("GetCoinsInGameOver");
}

void ButtonManager::VideoCallBackForCoins_GameOver() {
    OstraLib::Timer::createTimer(engine()->scene(), "GameOverCoinsTimer").startTiming(0.2f, [this] {
        GameOverVideoCoins();
    });
}

// The button pays once a game over: it shrinks away, a coin flies to the balance, "+25" rises by it.
void ButtonManager::GameOverVideoCoins() {
    CoinBalance::Add(engine()->store(), kVideoCoins);
    CoinManager* coins = CoinManager::Instance;
    if (videoforcoinBtn_GameOver) {
        engine::Node* button = videoforcoinBtn_GameOver;
        if (auto* face = button->Get<engine::Button>())
            face->interactable = false;
        engine()->tweens.Scale(*button, {0, 0}, kDialogSeconds)->OnComplete([this, button] {
            button->SetLocalScale({1, 1});
            button->SetActive(false);
            if (auto* face = button->Get<engine::Button>())
                face->interactable = true;
            SoundManager::Play(SoundManager::CollectCoinSource);
            PlaceRetryButton(true);
        });
        if (coins && coins->GameOverUIGoldCoin)
            coins->CreateCoinCopy(button->position(), coins->GameOverUIGoldCoin);
    }
    if (coins && coins->GameOverUIGoldCoin)
        coins->CreateCoinText(kVideoCoins, coins->GameOverUIGoldCoin->child(1));
}

// Retry shares its row with the video button; alone, it takes the middle of the row.
void ButtonManager::PlaceRetryButton(bool animate) {
    engine::Node* retry = GameOverUI ? GameOverUI->FindDescendant("RestartBtnInGameOver") : nullptr;
    auto* rect = retry ? retry->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    bool alone = !videoforcoinBtn_GameOver || !videoforcoinBtn_GameOver->activeSelf();
    engine::Vec2 place{alone ? 0.0f : -kGameOverColumn, rect->anchoredPosition().y};
    engine()->tweens.Kill(retry, true);
    if (animate)
        engine()->tweens.AnchorPos(*rect, place, 0.3f)->SetEase(engine::Ease::OutQuint);
    else
        rect->SetAnchoredPosition(place);
}

// One CanvasGroup over the game's buttons switches them together; their own interactable flags are
// not touched.
void ButtonManager::SetGameButtonsInteractable(bool interactable) {
    if (gameOnButtonsCanvasG)
        gameOnButtonsCanvasG->interactable = interactable;
}
