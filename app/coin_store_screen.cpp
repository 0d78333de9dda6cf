// The coin store: a panel that slides up over the dimmed game with the balance, the video offer and back.
#include "app/palette.h"
#include "app/screens.h"
#include "app/ui_builder.h"
#include "ui/coin_manager.h"

using namespace ui_builder;

namespace {

// The offer: a grey pill that shows the cool-down time; while the offer is ready the green face covers it.
void BuildVideoOffer(engine::Node& content, CoinManager& coins) {
    engine::Node& button = Anchored(content, "MovieBtn", {0.5f, 1}, {0, -452}, {460, 112});
    AddImage(button, "", palette::kDisabled, 56);
    coins.movieBtn = &AddButton(button, [&coins] { coins.ClickWatchVideoBtnForCoins(); });

    engine::Node& ready = Stretched(button, "MovieBg");
    AddImage(ready, "", palette::kVideo, 56);
    engine::Node& icon = Anchored(ready, "Icon", {0, 0.5f}, {70, 0}, {64, 64});
    AddImage(icon, "icon_video", palette::kWhite);
    AddBilingualText(ready, "Watch", {0.5f, 0.5f}, {34, 0}, {340, 60}, "看视频 +25", "Watch video +25", 38,
                     palette::kWhite, true, "Untagged");
    coins.movieBg = &ready;

    engine::Node& time = Stretched(button, "VideoTime");
    coins.videoTimeText = &AddText(time, "01:00", 44, palette::kWhite, true);
    time.SetActive(false);
}

void BuildBalance(engine::Node& content, CoinManager& coins) {
    engine::Node& pill = Anchored(content, "Balance", {0.5f, 1}, {0, -316}, {300, 96});
    AddImage(pill, "", palette::kPanelInset, 48);
    engine::Node& coin = Anchored(pill, "Coin", {0, 0.5f}, {54, 0}, {64, 64});
    AddImage(coin, "coin", palette::kGold);
    engine::Node& number = Anchored(pill, "StoreCoinsNum", {0.5f, 0.5f}, {32, 0}, {200, 70});
    coins.storeCoinsNumText = &AddText(number, "0", 54, palette::kInk, true);
}

}  // namespace

engine::Node& BuildCoinStore(engine::Node& canvas, CoinManager& coins) {
    engine::Node& store = Stretched(canvas, "CoinStoreUI");
    AddImage(store, "", palette::kDim);
    // Taps on the dimmed game belong to the store, so an armed hammer does not strike through it.
    store.Add<engine::Button>();

    engine::Node& content = Anchored(store, "Content", {0.5f, 0.5f}, {0, 0}, {600, 680});
    AddImage(content, "", palette::kPanel, 40);
    engine::Node& art = Anchored(content, "CoinPile", {0.5f, 1}, {0, -24}, {224, 168});
    AddImage(art, "coin_pile", palette::kGold);
    AddBilingualText(content, "Title", {0.5f, 1}, {0, -150}, {540, 64}, "获取金币", "Get Coins", 50,
                     palette::kInk, true, "Untagged");
    AddBilingualText(content, "Hint", {0.5f, 1}, {0, -206}, {540, 40}, "金币可以购买锤子、刷新和撤回",
                     "Coins pay for the hammer, refresh and undo", 26, palette::kInkSoft, false, "Untagged");
    BuildBalance(content, coins);
    BuildVideoOffer(content, coins);

    engine::Node& back = Anchored(content, "BackBtn", {0.5f, 0}, {0, 72}, {240, 84});
    AddImage(back, "", palette::kPanelInset, 42);
    AddButton(back, [&coins] { coins.HiddenCoinStore(); });
    AddBilingualText(back, "Back", {0.5f, 0.5f}, {0, 0}, {220, 60}, "返回", "Back", 36, palette::kInk, true,
                     "Untagged");

    coins.CoinStoreUI = &store;
    store.SetActive(false);
    return store;
}
