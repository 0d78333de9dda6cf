/*
 * Draws the coin balance and moves it about the screen: tool prices, the in-game and game-over
 * counters, flying coins and the coin store with its video reward. The flights and labels are show
 * only; in this code the balance itself changes just in WatchVideoCallBack, through
 * CoinBalance::Add. An in-game award first takes its coins out of comingCoins, then sends the
 * flight, and the label that follows ends by calling UpdateGoldCoinUiText, which redraws every
 * counter. The store's video button is locked by a stored time that Update compares with the local
 * clock.
 */
#include "ui/coin_manager.h"

#include <algorithm>
#include <ctime>
#include <string>

#include <fmt/format.h>

#include "board/coin_balance.h"
#include "board/common_constants.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "services/track_event.h"
#include "ui/button_manager.h"
#include "ui/pop_tip_ui.h"
#include "ui/screens/rewarded_video.h"
#include "ui/sound_manager.h"

namespace {

// The flight lasts exactly as long as the swell and the shrink together, 2 x 0.35 s; change one
// and the coin lands at the wrong size or stops changing before it lands.
constexpr float kCoinFlySeconds = 0.7f;
constexpr float kCoinSwellSeconds = 0.35f;
constexpr float kCoinSmallScale = 0.5f;
constexpr float kCoinLargeScale = 1.2f;
constexpr float kCoinGapSeconds = 0.1f;
constexpr float kSparkleSeconds = 2;
// Coins land a little left of the counter's centre, on its coin.
const engine::Vec3 kLandingOffset{-0.5f, 0, 0};
constexpr float kLabelFadeSeconds = 0.25f;
constexpr float kLabelRise = 0.35f;
// The label waits 0.7 s for the coin, then fades in and out in 2 x 0.25 s, so 1.2 s is the moment
// it is invisible again and can go.
constexpr float kLabelSeconds = 1.2f;
// 2015-01-01 00:00:00 in seconds since 1970-01-01 00:00 of the same calendar.
constexpr int64_t kEpoch2015 = 1420070400;

// Shows the price tag (child `tagIndex`), hides the other face and writes the price into the tag's text.
void ShowPrice(engine::Node* button, size_t tagIndex, size_t hiddenIndex, int price) {
    if (!button)
        return;
    engine::Node* tag = button->child(tagIndex);
    if (tag) {
        tag->SetActive(true);
        if (engine::Node* label = tag->child(0))
            if (auto* text = label->Get<engine::UiText>())
                text->text = std::to_string(price);
    }
    if (engine::Node* other = button->child(hiddenIndex))
        other->SetActive(false);
}

// Takes the field rather than the node, so that a missing screen controller gives null, which
// ShowPrice accepts.
engine::Node* ToolButton(engine::Node* ButtonManager::*button) {
    ButtonManager* buttons = ButtonManager::instance();
    return buttons ? buttons->*button : nullptr;
}

void ShowBalance(engine::Node* counter, int balance) {
    if (!counter)
        return;
    if (engine::Node* label = counter->child(1))
        if (auto* text = label->Get<engine::UiText>())
            text->text = std::to_string(balance);
}

// timegm reads the local calendar fields as if they were UTC, so the result follows the wall
// clock: at 12:00 UTC in a zone two hours ahead it is the count for 14:00. A change of zone or of
// summer time therefore shifts it.
int64_t DeviceLocalSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}

// Swells from small to large and back while it flies; the caller adds what else the coin does.
void SwellAndFly(engine::Engine& eng, engine::Node& coin, engine::Vec3 to) {
    // The two scalings run one after the other in the sequence, while the move stands outside it
    // and runs beside them.
    auto sequence = eng.tweens.CreateSequence(&coin);
    engine::TweenPtr grow = eng.tweens.Scale(coin, {kCoinLargeScale, kCoinLargeScale}, kCoinSwellSeconds);
    grow->SetEase(engine::Ease::Linear);
    engine::TweenPtr shrink = eng.tweens.Scale(coin, {kCoinSmallScale, kCoinSmallScale}, kCoinSwellSeconds);
    shrink->SetEase(engine::Ease::Linear);
    sequence->Append(grow).Append(shrink);
    eng.tweens.Move(coin, to, kCoinFlySeconds)->SetEase(engine::Ease::Linear);
}

// Both callers have checked CoinsTemplate before they come here.
engine::Node& MakeCoin(engine::Node& parent, engine::Vec3 fromPos) {
    engine::Node& coin = engine::Instantiate(CoinManager::CoinsTemplate, parent);
    coin.SetLocalScale({kCoinSmallScale, kCoinSmallScale});
    coin.SetPosition({fromPos.x, fromPos.y, 0});
    return coin;
}

}  // namespace

void CoinManager::Update() {
    if (CoinStoreUI && CoinStoreUI->activeInHierarchy())
        ShowVideoTimeForCoins(CommonConstants::VIDEOTIME_COINS, movieBtn, videoTimeText, movieBg);
}

// The open store shows a countdown in whole seconds, which a quarter of a second follows without
// skipping one; with the store closed Update has nothing to do.
float CoinManager::IdleSeconds() const {
    return CoinStoreUI && CoinStoreUI->activeInHierarchy() ? 0.25f : kIdleForever;
}

void CoinManager::UpdateGoldCoinUiText() {
    // The first refresh zeroes the tool counts that UploadToolTimesEachGame reports; later
    // refreshes must leave them, since they come after every award.
    if (!initShowedVideSign) {
        initShowedVideSign = true;
        refreshtimes = hammertimes = withdrawtimes = 0;
    }
    UpdateHammerTool();
    UpdateWithdrawTool();
    UpdateRefreshTool();
    // Coins still to fly in are held back here: a balance of 120 with 5 coming shows 115. The
    // game-over counter and the store show the full balance.
    ShowBalance(GameOnUIGoldCoin, std::max(0, GlobalValue::TotalCoinCount - comingCoins));
    ShowBalance(GameOverUIGoldCoin, GlobalValue::TotalCoinCount);
    if (storeCoinsNumText)
        storeCoinsNumText->text = std::to_string(GlobalValue::TotalCoinCount);
}

// The hammer button has its price tag at child 1 and the other face at child 2, one further than
// the other two tools. The price is stored under the current mode's key even when there is no
// button to show it on.
void CoinManager::UpdateHammerTool() {
    ShowPrice(ToolButton(&ButtonManager::ChuiziBtn), 1, 2, currHammerNeededCoin);
    engine()->store().SetInt(GlobalValue::Hexagon() ? CommonConstants::Hex_CurrentHammerTool_NeededCoin
                                                    : CommonConstants::Rect_CurrentHammerTool_NeededCoin,
                             currHammerNeededCoin);
}

void CoinManager::UpdateWithdrawTool() {
    ShowPrice(ToolButton(&ButtonManager::RetryBtn), 0, 1, currWithdrawNeededCoin);
    engine()->store().SetInt(GlobalValue::Hexagon() ? CommonConstants::Hex_CurrentWithdrawTool_NeededCoin
                                                    : CommonConstants::Rect_CurrentWithdrawTool_NeededCoin,
                             currWithdrawNeededCoin);
}

void CoinManager::UpdateRefreshTool() {
    ShowPrice(ToolButton(&ButtonManager::RefreshBtn), 0, 1, currRefreshNeededCoin);
    engine()->store().SetInt(GlobalValue::Hexagon() ? CommonConstants::Hex_CurrentRefreshTool_NeededCoin
                                                    : CommonConstants::Rect_CurrentRefreshTool_NeededCoin,
                             currRefreshNeededCoin);
}

// The coins leave comingCoins at once, but the number on screen waits for the next redraw. For 3
// coins they start at about 0, 0.1 and 0.2 s, the label is made at 0.3 s, shows from 1.0 s, just
// after the last landing at 0.9 s, and redraws the counter at 1.5 s.
void CoinManager::UpdateCoinCount(int times, engine::Vec3 fromPos) {
    comingCoins = std::max(0, comingCoins - times);
    engine()->routines.Start(FlyCoins(times, fromPos), &node());
}

engine::Routine CoinManager::FlyCoins(int times, engine::Vec3 fromPos) {
    for (int i = 0; i < times; ++i) {
        CreateCoinObj(fromPos);
        co_await engine::WaitSeconds{kCoinGapSeconds};
    }
    CreateCoinText(times, CounterNumber(GameOnUIGoldCoin));
}

// One coin stands for the whole amount, however large, so coin and label start together.
void CoinManager::UpdateCoinCountForEachHundred(int coins, engine::Vec3 fromPos) {
    if (coins <= 0)
        return;
    comingCoins = std::max(0, comingCoins - coins);
    CreateCoinObj(fromPos);
    CreateCoinText(coins, CounterNumber(GameOnUIGoldCoin));
}

void CoinManager::CreateCoinObj(engine::Vec3 fromPos) {
    SoundManager::Play(SoundManager::CollectCoinSource);
    if (!CoinsTemplate || !GameOnUIGoldCoin)
        return;
    engine::Engine& eng = *engine();
    engine::Node& coin = MakeCoin(node(), fromPos);
    SwellAndFly(eng, coin, GameOnUIGoldCoin->position() + kLandingOffset);
    eng.tweens.LocalRotate(coin, 180, kCoinSwellSeconds)->SetEase(engine::Ease::Linear);
    // Kept in a local so that the sparkle plays on the counter this coin was sent to.
    engine::Node* counter = GameOnUIGoldCoin;
    eng.routines.DelayedCall(
        kCoinFlySeconds, [this, counter] { Sparkle(counter); }, &node());
    // The extra 0.01 s puts the coin's end after the sparkle has been started.
    eng.routines.DelayedCall(
        kCoinFlySeconds + 0.01f, [&coin] { coin.Destroy(); }, &coin);
}

// The quiet variant for any counter: no sound, spin or sparkle, and comingCoins is left alone. A
// caller that wants a sound plays it itself.
void CoinManager::CreateCoinCopy(engine::Vec3 fromPos, engine::Node* glodcoin) {
    if (!CoinsTemplate || !glodcoin)
        return;
    engine::Engine& eng = *engine();
    engine::Node& coin = MakeCoin(node(), fromPos);
    SwellAndFly(eng, coin, glodcoin->position() + kLandingOffset);
    eng.routines.DelayedCall(
        kCoinFlySeconds,
        [&coin] {
            coin.SetActive(false);
            coin.Destroy();
        },
        &coin);
}

// The label starts invisible and is shown when a coin sent at the same moment lands. With no
// template or parent the method returns before the closing refresh is scheduled too.
void CoinManager::CreateCoinText(int addcount, engine::Node* parent) {
    if (!addedCountTextTemplate || !parent)
        return;
    engine::Engine& eng = *engine();
    engine::Node& label = engine::Instantiate(addedCountTextTemplate, *parent);
    if (auto* text = label.Get<engine::UiText>()) {
        text->color = GlobalValue::InvisibleColor;
        text->text = "+" + std::to_string(addcount);
        eng.routines.DelayedCall(
            kCoinFlySeconds,
            [&eng, &label, text] {
                auto sequence = eng.tweens.CreateSequence(&label);
                // The theme colour is read when the fade starts, not when the label is made, so a
                // theme changed in between is respected.
                sequence->Append(eng.tweens.Color(*text, GlobalValue::CurrThemeUIColor, kLabelFadeSeconds));
                sequence->Append(eng.tweens.Color(*text, GlobalValue::InvisibleColor, kLabelFadeSeconds));
                eng.tweens.Move(label, label.position() + engine::Vec3(0, kLabelRise, 0),
                                2 * kLabelFadeSeconds);
            },
            &label);
    }
    eng.routines.DelayedCall(
        kLabelSeconds, [&label] { label.Destroy(); }, &label);
    // Tied to the manager's node and not the label's, since the label is destroyed at the same
    // moment.
    eng.routines.DelayedCall(
        kLabelSeconds, [this] { UpdateGoldCoinUiText(); }, &node());
}

engine::Node* CoinManager::CounterNumber(engine::Node* counter) const {
    return counter ? counter->child(1) : nullptr;
}

// Several coins may land in a row: the sparkle goes out 2 s after the last one.
void CoinManager::Sparkle(engine::Node* counter) {
    engine::Node* coin = counter->child(0);
    engine::Node* sparkle = coin ? coin->child(0) : nullptr;
    if (!sparkle)
        return;
    sparkle->SetActive(true);
    // Each landing takes a new number, and only the timer holding the latest one may switch the
    // sparkle off. With landings at 0 and 0.1 s, the timer at 2 s holds 1, finds 2 and does
    // nothing; the one at 2.1 s switches it off.
    int show = ++sparkleShows_;
    engine()->routines.DelayedCall(
        kSparkleSeconds,
        [this, sparkle, show] {
            if (show == sparkleShows_)
                sparkle->SetActive(false);
        },
        sparkle);
}

void CoinManager::ShowCoinStore() {
    if (!CoinStoreUI)
        return;
    CoinStoreUI->SetActive(true);
    engine::Node* content = CoinStoreUI->child(0);
    auto* rect = content ? content->Get<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    // Stops a closing slide still under way, whose completion would hide the store just opened.
    engine()->tweens.Kill(content);
    rect->SetAnchoredPosition(kStoreHiddenPos);
    engine()->tweens.AnchorPos(*rect, {0, 0}, kStoreSlideSeconds);
}

// The store stays active until its content has slid out; without a content rectangle there is
// nothing to slide and it is hidden at once.
void CoinManager::HiddenCoinStore() {
    if (!CoinStoreUI)
        return;
    engine::Node* store = CoinStoreUI;
    engine::Node* content = store->child(0);
    auto* rect = content ? content->Get<engine::RectTransform>() : nullptr;
    if (!rect) {
        store->SetActive(false);
        return;
    }
    engine()->tweens.Kill(content);
    rect->SetAnchoredPosition({0, 0});
    engine()->tweens.AnchorPos(*rect, kStoreHiddenPos, kStoreSlideSeconds)->OnComplete([store] {
        store->SetActive(false);
    });
}

// The key holds the time of the last reward in GetSecFrom2010 seconds, 0 meaning none yet. The
// wait includes its last second, so 00:00 is still shown with the button locked. 125 s left reads
// 02:05.
void CoinManager::ShowVideoTimeForCoins(const char* key, engine::Button* button, engine::UiText* timeText,
                                        engine::Node* readyFace) {
    if (!button || !timeText || !readyFace)
        return;
    int64_t now = GetSecFrom2010();
    int64_t last = engine()->store().GetInt(key);
    engine::Node& timeNode = timeText->node();
    if (last != 0 && last + VideoWaitTime >= now) {
        // The faces' own active state remembers which side is showing, so the button and faces are
        // touched only at the switch, while the text is rewritten on each call.
        if (!timeNode.activeSelf()) {
            button->interactable = false;
            timeNode.SetActive(true);
            readyFace->SetActive(false);
        }
        int64_t remaining = VideoWaitTime + last - now;
        timeText->text = fmt::format("{:02d}:{:02d}", remaining / 60, remaining % 60);
    } else if (!readyFace->activeSelf()) {
        button->interactable = true;
        readyFace->SetActive(true);
        timeNode.SetActive(false);
    }
}

void CoinManager::ClickWatchVideoBtnForCoins() {
    tweenUpdateText = storeCoinsNumText;
    // Taken before the reward is added, so that UpdateCoinText can count up from the old balance.
    tweenStartNum = GlobalValue::TotalCoinCount;
    ShowVideo([this] { WatchVideoCallBack(); }, "CoinsShop", [this] { WatchVideoFail(); });
}

void CoinManager::WatchVideoCallBack() {
    engine::SettingsStore& store = engine()->store();
    CoinBalance::Add(store, kVideoCoins);
    // Starts the wait that ShowVideoTimeForCoins counts down. Seconds counted from 2015 fit a
    // 32-bit int for about 68 years.
    store.SetInt(CommonConstants::VIDEOTIME_COINS, static_cast<int>(GetSecFrom2010()));
    UpdateCoinText();
    SoundManager::Play(SoundManager::CollectCoinSource);
}

// A press that brings no video must say so, or the player is left guessing.
void CoinManager::WatchVideoFail() {
    if (!PopTipUI::instance)
        return;
    PopTipUI::instance->LoadingInactive();
    PopTipUI::instance->PopTip(GlobalValue::isChinese ? "暂时无资源" : "Not Ready");
}

// Must run after the coins are added, as it counts to the current total: from 100 to 125 in half a
// second, say, and then refreshes all counters. Without a text to animate it refreshes them
// directly.
void CoinManager::UpdateCoinText() {
    goldNum = tweenStartNum;
    engine::UiText* text = tweenUpdateText;
    if (!text) {
        UpdateGoldCoinUiText();
        return;
    }
    engine()
        ->tweens
        .Value([this] { return goldNum; },
               [this, text](int value) {
                   goldNum = value;
                   text->text = std::to_string(value);
               },
               GlobalValue::TotalCoinCount, 0.5f, &text->node())
        ->OnComplete([this] { UpdateGoldCoinUiText(); });
}

// The count starts at 2015, whatever the name says. A LocalClock put in place of the device's must
// also return local calendar seconds since 1970, or stored times no longer compare.
int64_t CoinManager::GetSecFrom2010() {
    return (LocalClock ? LocalClock() : DeviceLocalSeconds()) - kEpoch2015;
}

// Each event carries the mode sign, the tool sign, the tool's uses and the uses of all three
// tools, both padded to at least four digits: 3 refreshes out of 7 uses end in 00030007. The mode
// is read here, so call it before the mode changes; the counts are not reset.
void CoinManager::UploadToolTimesEachGame() const {
    const char* mode = GlobalValue::Hexagon() ? CommonConstants::HexModeSign : CommonConstants::RectModeSign;
    int total = refreshtimes + hammertimes + withdrawtimes;
    auto content = [mode, total](const char* tool, int times) {
        return fmt::format("{}{}{:04d}{:04d}", mode, tool, times, total);
    };
    OstraLib::TrackEvent::Track("GameProps", "Refresh",
                                content(CommonConstants::RefreshToolSign, refreshtimes));
    OstraLib::TrackEvent::Track("GameProps", "Hammer", content(CommonConstants::HammerToolSign, hammertimes));
    OstraLib::TrackEvent::Track("GameProps", "Back",
                                content(CommonConstants::WithdrawToolSign, withdrawtimes));
}
