// The gift dialog: opening, the picked amount, doubling by video, paying with flying coins.
#include "ui/screens/gift_dialog.h"

#include <fmt/format.h>

#include "board/coin_balance.h"
#include "board/global_value.h"
#include "engine/core/log.h"
#include "engine/render/ui_layout.h"
#include "play/normal_game_controller.h"
#include "ui/coin_manager.h"
#include "ui/gift_pickup_controller.h"
#include "ui/score_manager.h"
#include "ui/screens/rewarded_video.h"
#include "ui/screens/screen_motion.h"
#include "ui/sound_manager.h"

namespace {

// Runs a gift from the button's press to the payout. Opening clears the panel and starts
// GiftPickupController, which reports back through SelectGiftTipShow and SelecteGiftCallback as
// the picking goes on. The player may then watch a video to raise the amount or close at once;
// either way ClickCancelBtnInUnlockGiftUI shrinks the dialog and GiftPickupSpawnFlyGold pays. The
// amount lives in the controller's currPickCoinNum until it is handed over there. The coins and
// the count-up are display only, since the balance is changed before they start.
constexpr int kFlyingCoins = 10;

}  // namespace

void GiftDialog::ClickGiftBtnInGameOnUI() {
    if (!root) {
        engine::LogWarning("gift press refused: this scene has no gift dialog");
        return;
    }
    if (Shown()) {
        engine::Log("gift press refused: the gift dialog is already open");
        return;
    }
    Grow();
    ShowPanelChild(GiftBG, true);
    if (engine::Node* title = PanelChild(GiftBG))
        ScreenMotion::SetLang(*title);
    // Hides children 2 to 7, which may still be shown from the gift before; the later steps bring
    // them back one by one.
    for (size_t i = ChooseText; i <= AfterBtn; ++i)
        ShowPanelChild(i, false);
    Eng().routines.DelayedCall(
        0.1f,
        [] {
            if (GiftPickupController::instance)
                GiftPickupController::instance->GifPickupStart();
        },
        root);
}

void GiftDialog::LogRefusedGiftPress(engine::Engine& eng, const engine::Node* giftBtn,
                                     const std::vector<BackRow>& backRows) const {
    // Nothing to explain when the button is hidden, or when it does accept presses.
    if (!giftBtn || !giftBtn->activeInHierarchy() || engine::AcceptsPresses(*giftBtn))
        return;
    for (const engine::Touch& touch : eng.input.touches()) {
        // Only the first moment of a touch counts, so a resting finger is logged once and not
        // every frame.
        if (touch.phase != engine::TouchPhase::Began)
            continue;
        const engine::Node* target = engine::InterfaceTargetAt(eng.scene(), touch.position, eng.screenSize());
        // The finger may have hit a child of the button, so the parents are climbed until the
        // button is met; running out of parents means the touch was elsewhere.
        while (target && target != giftBtn)
            target = target->parent();
        if (!target)
            continue;
        const auto* button = giftBtn->Get<engine::Button>();
        const BackRow* top = TopShown(backRows);
        const NormalGameController* game = NormalGameController::instance();
        // The first reason that applies wins. A locked gift comes before an open screen, then the
        // tutorial, then a running move; the last text is what remains when none of them fits.
        std::string why =
            button && !button->interactable
                ? fmt::format("the gift is not unlocked ({} of {} points)",
                              eng.store().GetInt(ScoreManager::UNLOCK_GIFT_SCORE), ScoreManager::kGiftPoints)
            : top && top->holdsInput     ? fmt::format("{} is up", top->name)
            : game && game->IsTutorial   ? std::string("the tutorial keeps the buttons locked")
            : game && !game->InputFree() ? std::string("a move is playing")
                                         : std::string("the game screen's buttons are locked");
        engine::Log("gift press refused: {}", why);
    }
}

void GiftDialog::SelectGiftTipShow() {
    ShowPanelChild(ChooseText, true);
}

void GiftDialog::SelecteGiftCallback(int coinNum) {
    ShowPanelChild(ChooseText, false);
    ShowPanelChild(WatchTip, false);
    ShowPanelChild(EndText, true);
    ShowPanelChild(BeforeBtn, true);
    if (engine::Node* before = PanelChild(BeforeBtn))
        for (size_t i = 0; i < before->childCount() && i < 2; ++i)
            ScreenMotion::SetLang(*before->child(i));
    ShowGiftReward(coinNum);
}

void GiftDialog::ShowGiftReward(int coinNum) {
    ShowPanelChild(RewardTip, true);
    engine::Node* reward = PanelChild(RewardTip);
    if (!reward)
        return;
    ScreenMotion::SetLang(*reward);
    // The reward child holds one text per language, and only the one for the current language is
    // filled in.
    engine::Node* text = reward->child(GlobalValue::isChinese ? ScreenMotion::CN : ScreenMotion::EN);
    if (auto* label = text ? text->Get<engine::UiText>() : nullptr)
        label->text = GlobalValue::isChinese ? fmt::format("你获得了{}金币！", coinNum)
                                             : fmt::format("You have earned {} coins!", coinNum);
}

void GiftDialog::ClickOkBtnInUnlockGiftUI() {
    ShowVideo([this] { VideoCallBackForCoins_Gift(); }, "GetCoinsFromGift");
}

void GiftDialog::VideoCallBackForCoins_Gift() {
    ShowPanelChild(BeforeBtn, false);
    ShowPanelChild(WatchTip, false);
    ShowPanelChild(AfterBtn, true);
    GiftPickupController* gift = GiftPickupController::instance;
    if (!gift)
        return;
    gift->DoubleGoldPop();
    // The amount is read again after DoubleGoldPop, so the text shows the controller's new value.
    ShowGiftReward(gift->currPickCoinNum);
}

void GiftDialog::ClickCancelBtnInUnlockGiftUI() {
    // Read before the shrink starts and captured by value, so the payout uses the amount held at
    // the press even though it runs later.
    int coins = GiftPickupController::instance ? GiftPickupController::instance->currPickCoinNum : 0;
    Shrink([this, coins] { GiftPickupSpawnFlyGold(coins); });
}

// The same payout serves both buttons: after a video currPickCoinNum is simply read as it stands
// then.
void GiftDialog::ClickCloseBtnAfterUnlockGIft() {
    ClickCancelBtnInUnlockGiftUI();
}

void GiftDialog::Back() {
    engine::Node* before = PanelChild(BeforeBtn);
    engine::Node* after = PanelChild(AfterBtn);
    // Either button row being active means an amount has been shown, so going back pays it just as
    // closing does. Before that the call does nothing.
    if ((before && before->activeSelf()) || (after && after->activeSelf()))
        ClickCancelBtnInUnlockGiftUI();
}

// The gift is paid at once; ten coins fly from the box to the counter, which counts up to the balance.
void GiftDialog::GiftPickupSpawnFlyGold(int coinNum) {
    engine::Engine& eng = Eng();
    engine::SettingsStore& store = eng.store();
    CountAndTrack(store, "GetPrize");
    if (ScoreManager* score = ScoreManager::instance()) {
        // The progress towards the next gift is reset in memory and in the store alike, then
        // recalculated with 0 points added.
        score->UnlockGiftScore = 0;
        store.SetInt(ScoreManager::UNLOCK_GIFT_SCORE, 0);
        score->CalculateUnlockGiftScore(0);
    }
    // Credited before the checks below, so a missing template or counter costs the player only the
    // animation; the label is then refreshed directly.
    CoinBalance::Add(store, coinNum);
    CoinManager* coins = CoinManager::Instance;
    GiftPickupController* gift = GiftPickupController::instance;
    if (!coins || !coins->GameOnUIGoldCoin || !gift || !gift->centerTarget || !goldUITemplate ||
        !goldFlyRoot) {
        if (coins)
            coins->UpdateGoldCoinUiText();
        return;
    }
    flyCompleteNum = 0;
    engine::Vec3 start = gift->centerTarget->position();
    engine::Vec3 end = coins->GameOnUIGoldCoin->position() + engine::Vec3(-0.3f, 0, 0);
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::Node& coin = engine::Instantiate(goldUITemplate, *goldFlyRoot);
        coin.SetPosition(start);
        // Each coin first scatters up to 0.5 to every side, then waits up to 0.3 s, so that the
        // ten do not fly as one clump.
        engine::Vec3 spread(eng.random.Range(-0.5f, 0.5f), eng.random.Range(-0.5f, 0.5f), 0);
        float pause = eng.random.Range(0.0f, 0.3f);
        eng.tweens.Move(coin, start + spread, 0.3f)->OnComplete([this, &eng, &coin, end, pause] {
            eng.routines.DelayedCall(
                pause,
                [this, &eng, &coin, end] {
                    eng.tweens.Move(coin, end, 0.4f)
                        ->SetEase(engine::Ease::OutBack)
                        .OnComplete([this, &coin] {
                            coin.Destroy();
                            // True for the tenth landing only: the count goes from 9 to 10 and 10
                            // > 9. The refresh and the sound therefore come once per gift.
                            if (++flyCompleteNum > kFlyingCoins - 1) {
                                if (CoinManager::Instance)
                                    CoinManager::Instance->UpdateGoldCoinUiText();
                                SoundManager::Play(SoundManager::GoldFlySource);
                            }
                        });
                },
                &coin);
        });
    }
    engine::Node* number = coins->GameOnUIGoldCoin->child(1);
    engine::UiText* label = number ? number->Get<engine::UiText>() : nullptr;
    if (!label)
        return;
    tweenUpdateText = label;
    // The gift is already in the balance, so it is taken off again for the start: a balance of 120
    // after a gift of 20 counts up from 100.
    tweenStartNum = CoinBalance::Get() - coinNum;
    goldNum = tweenStartNum;
    label->text = std::to_string(goldNum);
    // One second matches the slowest coin: 0.3 s scatter, up to 0.3 s pause and 0.4 s flight.
    eng.routines.DelayedCall(
        1,
        [this, &eng, label] {
            eng.tweens
                .Value([this] { return goldNum; },
                       [this, label](int v) {
                           goldNum = v;
                           // The goal is read when the count-up starts, so a balance changed
                           // during that second is included.
                           label->text = std::to_string(v);
                       },
                       CoinBalance::Get(), 0.5f, &label->node())
                ->OnComplete([] {
                    if (CoinManager::Instance)
                        CoinManager::Instance->UpdateGoldCoinUiText();
                });
        },
        root);
}
