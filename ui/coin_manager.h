// The coin balance, the prices of the three tools, the coin animations and the coin store with its
// video offer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/game_host.h"
#include "engine/core/math.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/ui.h"

class CoinManager : public engine::Singleton<CoinManager> {
  public:
    static constexpr int kFirstToolPrice = ModeSettings::kFirstToolPrice;
    // What one rewarded store video pays.
    static constexpr int kVideoCoins = 25;
    // Where the store's content rests while hidden, below the screen.
    static constexpr engine::Vec2 kStoreHiddenPos{0, -1200};
    static constexpr float kStoreSlideSeconds = 0.4f;

    int currHammerNeededCoin = kFirstToolPrice;
    int currRefreshNeededCoin = kFirstToolPrice;
    int currWithdrawNeededCoin = kFirstToolPrice;
    int hammertimes = 0;
    int refreshtimes = 0;
    int withdrawtimes = 0;
    bool initShowedVideSign = false;
    // Seconds between two rewarded store videos.
    int VideoWaitTime = 60;
    // Coin counters: the number text is the second child; the first child of the first child sparkles
    // when coins arrive.
    engine::Node* GameOnUIGoldCoin = nullptr;
    engine::Node* GameOverUIGoldCoin = nullptr;
    // The coin store; its first child is the content that slides in.
    engine::Node* CoinStoreUI = nullptr;
    engine::UiText* storeCoinsNumText = nullptr;
    // The store's watch-video button, its cool-down text and the face it shows while the offer is ready.
    engine::Button* movieBtn = nullptr;
    engine::UiText* videoTimeText = nullptr;
    engine::Node* movieBg = nullptr;
    // The "+N" label that rises by a counter; a UiText on its root.
    engine::Prefab addedCountTextTemplate;
    // The coin that flies from the board to a counter; a sprite on its root.
    static inline engine::Prefab CoinsTemplate;
    // The balance label being counted up and where the count starts.
    engine::UiText* tweenUpdateText = nullptr;
    int tweenStartNum = 0;
    int goldNum = 0;

    // The local date and time as seconds since 1970-01-01 00:00 of the local calendar (zone offset
    // applied). Empty: the device clock. Tests put a clock they step here.
    static inline std::function<int64_t()> LocalClock;

    void Update() override;
    // The store counts the video's cool-down down in whole seconds while it is open.
    float IdleSeconds() const override;

    // Refreshes the three price labels and stores the prices, stores the balance, refreshes the counters.
    void UpdateGoldCoinUiText();
    void UpdateHammerTool();
    void UpdateWithdrawTool();
    void UpdateRefreshTool();

    // Coins a move earned that the balance holds but the game screen's counter does not show yet: their
    // flights have not started.
    int comingCoins = 0;

    // The balance holds a move's coins from the moment the move is decided; these fly them to the game
    // screen's counter, which shows them once they have landed.
    // Chain bonus: `times` coins flying one by one from a board position.
    void UpdateCoinCount(int times, engine::Vec3 fromPos);
    // The coins of the points' whole hundreds: one coin flies, whatever their number.
    void UpdateCoinCountForEachHundred(int coins, engine::Vec3 fromPos);
    // One coin flying from a world position to the game screen's counter, with sound and sparkle.
    void CreateCoinObj(engine::Vec3 fromPos);
    // A silent coin flying to the given counter.
    void CreateCoinCopy(engine::Vec3 fromPos, engine::Node* glodcoin);
    // "+addcount" under parent: fades in as the coins arrive, rises, fades out, then the labels refresh.
    void CreateCoinText(int addcount, engine::Node* parent);

    void ShowCoinStore();
    void HiddenCoinStore();
    // The store's video offer: the cool-down "mm:ss" with the button off, or the ready face.
    void ShowVideoTimeForCoins(const char* key, engine::Button* button, engine::UiText* timeText,
                               engine::Node* readyFace);
    void ClickWatchVideoBtnForCoins();
    void WatchVideoCallBack();
    void WatchVideoFail();
    // Counts the label chosen in tweenUpdateText up from tweenStartNum to the balance.
    void UpdateCoinText();

    // Whole seconds from 2015-01-01 00:00:00 to the local date and time now.
    static int64_t GetSecFrom2010();
    // Analytics of how often each tool was used in the game that ended.
    void UploadToolTimesEachGame() const;

  private:
    engine::Routine FlyCoins(int times, engine::Vec3 fromPos);
    engine::Node* CounterNumber(engine::Node* counter) const;
    void Sparkle(engine::Node* counter);
    int sparkleShows_ = 0;
};
