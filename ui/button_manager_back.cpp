// The screen controller's back table (Back and Esc), the dialogs that hold the game's input, and the keys
// of the game screen. A new dialog adds its row here.
#include "ads/ad_bridge.h"
#include "ads/inter_timing.h"
#include "ads/video_ad.h"
#include "engine/core/engine.h"
#include "engine/render/ui_layout.h"
#include "play/normal_game_controller.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/leaderboard_ui.h"
#include "ui/more_game_ui.h"
#include "ui/pop_tip_ui.h"

namespace {

// A second back press on the menu within this time quits.
constexpr double kQuitSeconds = 2;

bool Up(const engine::Node* screen) {
    return screen && screen->activeSelf();
}

engine::Node* CoinStore() {
    return CoinManager::Instance ? CoinManager::Instance->CoinStoreUI : nullptr;
}

}  // namespace

// Topmost first: the leaderboard and the more-games list sit over the menu or the game-over screen, the
// dialogs over the game screen, the game screen over nothing.
std::vector<BackRow> ButtonManager::BackRows() {
    auto step = [](auto f) {
        return [f] {
            f();
            return true;
        };
    };
    return {
        {"Leaderboard", [] { return LeaderboardUI::instance && LeaderboardUI::instance->shown(); },
         step([] { LeaderboardUI::instance->Hide(); })},
        {"MoreGames", [] { return MoreGameUI::instance && Up(MoreGameUI::instance->moreGameUI); },
         step([] { MoreGameUI::instance->CloseMoreGame(); })},
        {"CommentUI", [this] { return comment.Shown(); },
         step([this] { comment.ClickCancelBtnAtCommentUI(); })},
        {"CoinStore", [] { return Up(CoinStore()); }, step([this] { ClickBackBtnInPurchaseUI(); }), true},
        {"UnlockGiftUI", [this] { return gift.Shown(); }, step([this] { gift.Back(); }), true},
        {"addedCoinUi", [this] { return addCoin.Shown(); },
         step([this] { addCoin.ClickCancelBtnInAddCoinUI(); }), true},
        {"RebornUI", [this] { return continueOffer.Shown(); },
         step([this] { continueOffer.ClickCancelBtnInRebornUI(); }), true},
        {"GameOverUI", [this] { return gameOver.Shown(); },
         step([this] { gameOver.ClickHomeBtnInGameOverUI(); }), true},
        {"PauseUI", [this] { return pause.Shown(); }, step([this] { pause.ClickContinueBtnInPauseUI(); }),
         true},
        {"SettingUI", [this] { return settings.Shown(); },
         step([this] { settings.ClickBackBtnInSettingsUI(); })},
        {"GameUI", [this] { return GameScreenShown(); }, step([this] { pause.ClickPauseBtnInGameOnUI(); })},
        {"GameStartUI", [this] { return menu.Shown(); }, [this] { return BackOnMenu(); }},
    };
}

bool ButtonManager::BackOnMenu() {
    double now = engine()->clock.unscaledTime();
    if (now - lastMenuBack_ <= kQuitSeconds)
        return false;
    lastMenuBack_ = now;
    if (PopTipUI::instance)
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? "再按一次退出" : "Press again to quit");
    return true;
}

bool ButtonManager::GoBack() {
    const BackRow* top = TopShown(backRows_);
    return !top || top->back();
}

bool ButtonManager::OnUnPlaying() const {
    return !GameScreenShown();
}

bool ButtonManager::OnPopUpPanel() const {
    return GameScreenShown() && AnyHoldingShown(backRows_);
}

// While an ad break or an ad is up no key reaches the game: on a phone the ad has the back key, and here
// Esc would open the pause dialog behind the ad, so that closing the ad landed in it.
bool ButtonManager::AdUp() {
    const OstraLib::InterTiming* ads = OstraLib::InterTiming::Instance;
    const OstraLib::VideoAD* video = OstraLib::VideoAD::instance;
    return (ads && ads->isAdBreaking) || OstraLib::AdBridge::instance().IsAding() ||
           (video && video->Loading && video->Loading->activeSelf());
}

void ButtonManager::Update() {
    gift.LogRefusedGiftPress(*engine(), GiftBtn, backRows_);
    if (AdUp())
        return;
    for (engine::Key key : engine()->input.keysDown()) {
        if (key == engine::Key::Escape || key == engine::Key::Back) {
            if (!GoBack())
                QuitRequested = true;
        } else {
            HandleGameKey(key);
        }
    }
}

// Keys press the tool buttons the way a finger would (only when they take presses), turn the piece, and
// aim and drop it.
void ButtonManager::HandleGameKey(engine::Key key) {
    if (!GameScreenShown() || OnPopUpPanel() || AdUp())
        return;
    engine::Node* button = key == engine::Key::Num1   ? ChuiziBtn
                           : key == engine::Key::Num2 ? RefreshBtn
                           : key == engine::Key::Num3 ? RetryBtn
                                                      : nullptr;
    if (button && engine::AcceptsPresses(*button))
        button->Get<engine::Button>()->Click();
    if (NormalGameController* game = NormalGameController::instance())
        game->TakeKey(key);
}
