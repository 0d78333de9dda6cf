// The coin balance plate.
#include "app/coin_counter.h"

#include "app/palette.h"
#include "app/ui_builder.h"

using namespace ui_builder;

engine::Node& BuildCoinCounter(engine::Node& screen, std::string name, engine::Color plate,
                               engine::Color numberColor) {
    engine::Node& counter = Anchored(screen, std::move(name), {1, 1}, {-133, -62}, {170, 60});
    // The pivot is 62 units from the left edge of the 170-wide plate and the coin's centre 30,
    // which gives the gap of 62 - 30 = 32. Moving the coin or resizing the plate means adjusting
    // this fraction.
    counter.Get<engine::RectTransform>()->SetPivot({62.0f / 170, 0.5f});
    AddImage(counter, "", plate, 30);
    engine::Node& coin = Anchored(counter, "Coin", {0, 0.5f}, {30, 0}, {48, 48});
    AddImage(coin, "coin", palette::kGold);
    engine::Node& sparkle = Anchored(coin, "Sparkle", {0.5f, 0.5f}, {12, 12}, {52, 52});
    AddImage(sparkle, "sparkle", palette::kWhite).raycastTarget = false;
    sparkle.SetActive(false);
    // Added after the coin to stay child 1, the place where the game screen looks it up to tag it.
    engine::Node& number = Anchored(counter, "CoinText", {0, 0.5f}, {105, 0}, {100, 50});
    AddText(number, "0", 32, numberColor, true);
    return counter;
}
