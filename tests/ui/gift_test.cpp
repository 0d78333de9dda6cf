// The gift: three different amounts from the table, shuffled, one picked, doubled by a video, paid once
// on close, and the progress back to 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/video_ad.h"
#include "app/state_dump.h"
#include "board/coin_balance.h"
#include "support/game_fixture.h"
#include "ui/coin_manager.h"
#include "ui/gift_pickup_animation.h"
#include "ui/gift_pickup_controller.h"
#include "ui/score_manager.h"

namespace {

class Gift : public GameFixture {
  protected:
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
        for (int i = 0; i < 600 && !gift->enableOpenGift; ++i)
            Step(1);
        ASSERT_TRUE(gift->enableOpenGift);
    }

    ButtonManager* buttons = nullptr;
    GiftPickupController* gift = nullptr;
};

TEST_F(Gift, ThreeDifferentAmountsFromTheTableEveryTime) {
    Open();
    std::set<int> seen;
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
    std::sort(shown.begin(), shown.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, shown) << "dealt out again, the same three";
}

TEST_F(Gift, TheGamePausesAndBoxesTakeNoTapUntilTheyWaitForOne) {
    Open();
    EXPECT_FALSE(GameInputFree());
    Step(6);
    gift->OnGiftOpen(0);
    EXPECT_FALSE(buttons->unlockGiftUI->FindDescendant("EndText")->activeSelf()) << "too early: ignored";
    UntilPickable();
    EXPECT_TRUE(buttons->unlockGiftUI->FindDescendant("ChooseText")->activeSelf());
    gift->OnGiftOpen(2);
    gift->OnGiftOpen(0);  // a second tap while the first box opens
    EXPECT_EQ(gift->currPickupGift, 2);
    Step(90);
    EXPECT_EQ(gift->currPickCoinNum, gift->Box(2)->realCoin);
    EXPECT_TRUE(buttons->unlockGiftUI->FindDescendant("EndText")->activeSelf());
    EXPECT_FALSE(gift->giftPickup[0]->activeSelf());
}

TEST_F(Gift, CancelPaysTheAmountOnceAndResetsTheProgress) {
    Open();
    UntilPickable();
    gift->OnGiftOpen(1);
    Step(60);
    int amount = gift->currPickCoinNum;
    int coins = CoinBalance::Get();
    buttons->ClickCancelBtnInUnlockGiftUI();
    Step(40);
    EXPECT_FALSE(buttons->unlockGiftUI->activeSelf());
    EXPECT_TRUE(GameInputFree());
    EXPECT_EQ(CoinBalance::Get(), coins + amount);
    EXPECT_EQ(eng().store().GetInt("TotalCoinCount"), coins + amount);
    EXPECT_EQ(eng().store().GetInt("UnlockGiftScore"), 0);
    EXPECT_EQ(eng().store().GetInt("GetPrize"), 1);
    EXPECT_EQ(ScoreManager::instance()->CurrPrecents->text, "0.0%");
    EXPECT_FALSE(buttons->GiftBtn->Get<engine::Button>()->interactable);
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
    buttons->VideoCallBackForCoins_Gift();
    Step(30);
    EXPECT_EQ(gift->currPickCoinNum, 2 * amount);
    EXPECT_EQ(gift->Box(0)->realCoin, 2 * amount);
    EXPECT_TRUE(buttons->unlockGiftUI->FindDescendant("AfterBtn")->activeSelf());
    EXPECT_FALSE(buttons->unlockGiftUI->FindDescendant("BeforeBtn")->activeSelf());
    EXPECT_EQ(CoinBalance::Get(), coins) << "paid on close, not before";
    buttons->ClickCloseBtnAfterUnlockGIft();
    Step(240);
    EXPECT_EQ(CoinBalance::Get(), coins + 2 * amount);
}

}  // namespace
