// The coin balance: every change is stored at once, paying never leaves it below zero, and the
// process-wide value follows it.
#include <gtest/gtest.h>

#include "board/coin_balance.h"
#include "board/global_value.h"
#include "support/game_fixture.h"

namespace {

class Balance : public GameFixture {};

TEST_F(Balance, EveryChangeIsStoredAndPayingStopsAtZero) {
    struct Case {
        int start;
        int change;
        int after;
    };
    const Case cases[] = {{50, 25, 75}, {50, -25, 25}, {50, -50, 0}, {20, -25, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        Launch();
        CoinBalance::Add(eng().store(), c.start - CoinBalance::Get());
        CoinBalance::Add(eng().store(), c.change);
        EXPECT_EQ(CoinBalance::Get(), c.after) << c.start << " " << c.change;
        EXPECT_EQ(GlobalValue::TotalCoinCount, c.after);
        EXPECT_EQ(eng().store().GetInt("TotalCoinCount"), c.after);
    }
}

TEST_F(Balance, StartUpReadsTheStoredBalance) {
    Launch();
    eng().store().SetInt("TotalCoinCount", 321);
    Launch();
    EXPECT_EQ(CoinBalance::Get(), 321);
}

}  // namespace
