// The gift: three different amounts from the table, shuffled, one picked, doubled by a video, paid once
// on close, and the progress back to 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/video_ad.h"
#include "app/state_dump.h"
#include "board/coin_balance.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/gift_pickup_animation.h"
#include "ui/gift_pickup_controller.h"
#include "ui/score_manager.h"

namespace {

// Drives the gift window from the unlocked button to the payout against a running game. Open
// stores the progress, starts a mode and clicks the button; UntilPickable then steps the game
// until the boxes accept a choice, and the tests pick a box and close the window. The amounts live
// in the boxes and in the controller, while the balance and the stored keys change only on close.
// The controller pointer is valid for a test only after Open, and a pick counts only after
// UntilPickable.
class Gift : public GameFixture {
  protected:
    // The first Launch provides a store to write to, and the second starts the game again with
    // those values in place. The instances are fetched after that, so they belong to the game
    // being tested.
    void Open() {
        Launch();
        eng().store().SetInt("IsTutorial", 1);
        eng().store().SetInt("UnlockGiftScore", 2000);
        Launch();
        buttons = ButtonManager::instance();
        StartMode(GameMode::Hexagon);
        Step(30);
        ASSERT_TRUE(engine::AcceptsPresses(*buttons->GiftBtn)) << "unlocked at 2000 points";
        buttons->GiftBtn->Get<engine::Button>()->Click();
        Step(1);
        gift = GiftPickupController::instance;
    }
    std::vector<int> Amounts() {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(gift->Box(i)->realCoin);
        return out;
    }
    // Until the boxes wait for a pick.
    void UntilPickable() {
        // The limit of 600 steps turns a deal that never finishes into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 600 && !gift->enableOpenGift; ++i)
            Step(1);
        ASSERT_TRUE(gift->enableOpenGift);
    }

    ButtonManager* buttons = nullptr;
    GiftPickupController* gift = nullptr;
};

// A finger on the gift button, where the screen shows it.
class GiftPress : public Gift {
  protected:
    // The sink captures this fixture, so TearDown puts the previous one back before anything else
    // is taken down. Lines logged before SetUp are not in the list.
    void SetUp() override {
        Gift::SetUp();
        previous =
            engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::SetLogSink(std::move(previous));
        Gift::TearDown();
    }
    // Works without Open by fetching the buttons itself. It turns the button's world position into
    // a screen point and sends press and release in separate steps, so the game sees the finger
    // down for one step before it lifts.
    void TapGift() {
        buttons = ButtonManager::instance();
        const engine::Camera* camera = eng().scene().Find("Main Camera")->Get<engine::Camera>();
        // Where a drawn frame shows it: the last layout may be of the screen before the resize.
        engine::LayoutInterface(eng().scene(), eng().screenSize());
        engine::Vec3 at = buttons->GiftBtn->position();
        engine::Vec2 point = camera->WorldToScreen({at.x, at.y}, eng().screenSize());
        eng().input.PointerDown(0, point);
        Step(1);
        eng().input.PointerUp(0, point);
        Step(1);
    }
    std::vector<std::string> Refusals() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.rfind("gift press refused", 0) == 0)
                out.push_back(line);
        return out;
    }
    std::vector<std::string> log;
    engine::LogSink previous;
};

// The first play's run: the square board at night, windows of several sizes, the pause opened and closed
// by Esc, home and back into the board, then a 720x1560 window: a tap on the unlocked gift opens it.
TEST_F(GiftPress, TheUnlockedGiftOpensAfterResizesPausesAndAVisitHome) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    eng().store().SetInt("UnlockGiftScore", 2000);
    eng().store().SetInt("CurrentTheme", 1);
    Launch();
    StartMode(GameMode::Rectangle);
    Step(30);
    // Each size gets one Escape to open the pause and one to close it, so the loop leaves the game
    // running. The 40 steps after each key let the window finish moving before the next one.
    for (engine::Vec2 size : {engine::Vec2{720, 1280}, engine::Vec2{1080, 2340}, engine::Vec2{900, 1600}}) {
        eng().SetScreenSize(size);
        Step(2);
        eng().input.KeyDown(engine::Key::Escape);
        Step(40);
        eng().input.KeyDown(engine::Key::Escape);
        Step(40);
    }
    ButtonManager::instance()->pause.ClickPauseBtnInGameOnUI();
    Step(40);
    ButtonManager::instance()->pause.ClickHomeBtnInPauseUI();
    Step(40);
    StartMode(GameMode::Rectangle);
    Step(40);
    eng().SetScreenSize({720, 1560});
    Step(2);
    TapGift();
    EXPECT_TRUE(buttons->gift.root->activeSelf()) << "the gift opens";
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Refusals().empty()) << Refusals().front();
}

// A press the gift button refuses says why in the log.
TEST_F(GiftPress, ARefusedPressSaysWhy) {
    Launch();
    eng().store().SetInt("IsTutorial", 1);
    // 500 points is below the 2000 needed, so the window must stay shut. Comparing the whole list
    // also proves that one tap, press and release together, logs exactly one refusal.
    eng().store().SetInt("UnlockGiftScore", 500);
    Launch();
    StartMode(GameMode::Hexagon);
    Step(30);
    TapGift();
    EXPECT_FALSE(buttons->gift.root->activeSelf());
    EXPECT_EQ(
        Refusals(),
        (std::vector<std::string>{"gift press refused: the gift is not unlocked (500 of 2000 points)"}));
}

TEST_F(Gift, ThreeDifferentAmountsFromTheTableEveryTime) {
    Open();
    std::set<int> seen;
    // Each pass deals again in the window that is already open. Twenty deals show 60 amounts; a
    // deal stuck on the same three would leave seen at 3, while the check below needs at least 6
    // different ones.
    for (int run = 0; run < 20; ++run) {
        gift->GifPickupStart();
        Step(1);
        std::vector<int> amounts = Amounts();
        std::set<int> distinct(amounts.begin(), amounts.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (int a : amounts) {
            EXPECT_TRUE(
                std::count(GiftPickupController::coinArr.begin(), GiftPickupController::coinArr.end(), a))
                << a;
            seen.insert(a);
        }
    }
    EXPECT_GT(seen.size(), 5u);
    std::vector<int> shown = Amounts();
    UntilPickable();
    std::vector<int> dealt = Amounts();
    // Both lists are sorted because the boxes may hold the same amounts in another order once they
    // can be picked.
    std::sort(shown.begin(), shown.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, shown) << "dealt out again, the same three";
}

TEST_F(Gift, TheGamePausesAndBoxesTakeNoTapUntilTheyWaitForOne) {
    Open();
    EXPECT_FALSE(GameInputFree());
    // With the step inside Open this is seven steps after the click, still before enableOpenGift
    // is set, so the pick must change nothing.
    Step(6);
    gift->OnGiftOpen(0);
    EXPECT_FALSE(buttons->gift.root->FindDescendant("EndText")->activeSelf()) << "too early: ignored";
    UntilPickable();
    EXPECT_TRUE(buttons->gift.root->FindDescendant("ChooseText")->activeSelf());
    // No step runs between the two picks, so the second arrives before the first box has had any
    // time to open. The first must win: currPickupGift stays 2 and box 0 ends up hidden.
    gift->OnGiftOpen(2);
    gift->OnGiftOpen(0);  // a second tap while the first box opens
    EXPECT_EQ(gift->currPickupGift, 2);
    Step(90);
    EXPECT_EQ(gift->currPickCoinNum, gift->Box(2)->realCoin);
    EXPECT_TRUE(buttons->gift.root->FindDescendant("EndText")->activeSelf());
    EXPECT_FALSE(gift->giftPickup[0]->activeSelf());
}

TEST_F(Gift, CancelPaysTheAmountOnceAndResetsTheProgress) {
    Open();
    UntilPickable();
    gift->OnGiftOpen(1);
    Step(60);
    // The amount and the balance are read before the cancel, because closing is what moves one
    // into the other.
    int amount = gift->currPickCoinNum;
    int coins = CoinBalance::Get();
    buttons->gift.ClickCancelBtnInUnlockGiftUI();
    Step(40);
    EXPECT_FALSE(buttons->gift.root->activeSelf());
    EXPECT_TRUE(GameInputFree());
    EXPECT_EQ(CoinBalance::Get(), coins + amount);
    EXPECT_EQ(eng().store().GetInt("TotalCoinCount"), coins + amount);
    EXPECT_EQ(eng().store().GetInt("UnlockGiftScore"), 0);
    EXPECT_EQ(eng().store().GetInt("GetPrize"), 1);
    EXPECT_EQ(ScoreManager::instance()->CurrPrecents->text, "0.0%");
    EXPECT_FALSE(buttons->GiftBtn->Get<engine::Button>()->interactable);
    // The balance and the store were already right 40 steps after the cancel. These further steps
    // let the coin animation run out, to show that it only brings the label up to the total.
    Step(180);
    EXPECT_EQ(CoinBalance::Get(), coins + amount) << "the fly-in pays nothing more";
    EXPECT_EQ(CoinManager::Instance->GameOnUIGoldCoin->child(1)->Get<engine::UiText>()->text,
              std::to_string(coins + amount));
}

TEST_F(Gift, AVideoDoublesTheAmountAndCloseGivesItOnce) {
    Open();
    UntilPickable();
    gift->OnGiftOpen(0);
    Step(60);
    int amount = gift->currPickCoinNum;
    int coins = CoinBalance::Get();
    // Calls the reward callback directly, so no video has to play. It doubles the controller's
    // amount and the box's own, and swaps the buttons, but leaves the balance alone until the
    // close.
    buttons->gift.VideoCallBackForCoins_Gift();
    Step(30);
    EXPECT_EQ(gift->currPickCoinNum, 2 * amount);
    EXPECT_EQ(gift->Box(0)->realCoin, 2 * amount);
    EXPECT_TRUE(buttons->gift.root->FindDescendant("AfterBtn")->activeSelf());
    EXPECT_FALSE(buttons->gift.root->FindDescendant("BeforeBtn")->activeSelf());
    EXPECT_EQ(CoinBalance::Get(), coins) << "paid on close, not before";
    buttons->gift.ClickCloseBtnAfterUnlockGIft();
    // Long enough for the closing and the coin animation together, so a second payment during
    // either would show up in the balance.
    Step(240);
    EXPECT_EQ(CoinBalance::Get(), coins + 2 * amount);
}

}  // namespace
