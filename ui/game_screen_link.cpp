// The game screen's answers to the play controller.
#include "ui/game_screen_link.h"

#include "board/global_value.h"
#include "engine/core/engine.h"
#include "ui/button_manager.h"
#include "ui/coin_manager.h"
#include "ui/handle_tips_controller.h"
#include "ui/pop_tip_ui.h"
#include "ui/score_manager.h"
#include "ui/sound_manager.h"

namespace {

// Clear leaves the switch and shares the final return, which also covers a value outside the enum.
// With no default label, a compiler that checks enum switches can point out a sound added without
// a case.
SoundManager::Source SourceOf(GameSound sound) {
    switch (sound) {
        case GameSound::Put:
            return SoundManager::PutSource;
        case GameSound::Rotate:
            return SoundManager::RotateSource;
        case GameSound::Mix:
            return SoundManager::MixSource;
        case GameSound::Mix9:
            return SoundManager::Mix9Source;
        case GameSound::Clear:
            break;
    }
    return SoundManager::ClearSource;
}

// The price of a tool, and how often it was used in this game.
struct ToolCounters {
    // Both pointers lead into the CoinManager itself, so writing through them changes its fields;
    // they are good only as long as the manager exists.
    int* price;
    int* times;
};

// Withdraw takes the return after the switch, as Clear does in SourceOf, so there is a valid pair
// of counters for whatever value comes in.
ToolCounters CountersOf(CoinManager& coins, Tool tool) {
    switch (tool) {
        case Tool::Hammer:
            return {&coins.currHammerNeededCoin, &coins.hammertimes};
        case Tool::Refresh:
            return {&coins.currRefreshNeededCoin, &coins.refreshtimes};
        case Tool::Withdraw:
            break;
    }
    return {&coins.currWithdrawNeededCoin, &coins.withdrawtimes};
}

}  // namespace

void GameScreenLink::Play(GameSound sound) {
    SoundManager::Play(SourceOf(sound));
}

void GameScreenLink::StartScore() {
    if (ScoreManager* score = ScoreManager::instance())
        score->InitializeScore();
}

// 0 means either a score of zero or no score manager; the caller cannot tell them apart.
int GameScreenLink::CurrentScore() const {
    ScoreManager* score = ScoreManager::instance();
    return score ? score->CurrentScore : 0;
}

void GameScreenLink::ShowScore() {
    // The current score is handed back unchanged, so this call adds no points itself.
    if (ScoreManager* score = ScoreManager::instance())
        score->UpdateScore(score->CurrentScore);
}

void GameScreenLink::PointsComing(int points) {
    if (ScoreManager* score = ScoreManager::instance())
        score->KeepComingGiftPoints(points);
}

void GameScreenLink::AddMergeScore(int chain, int value) {
    if (ScoreManager* score = ScoreManager::instance())
        score->CalculateCurrentScore(chain, value);
}

// Only the flight is started here. The balance already holds these coins, so skipping the call
// while there is no manager loses the animation and not the coins.
void GameScreenLink::PayChainCoins(int coins, engine::Vec3 from) {
    if (CoinManager* manager = CoinManager::Instance)
        manager->UpdateCoinCount(coins, from);
}

void GameScreenLink::PayPointCoins(int coins, engine::Vec3 from) {
    if (CoinManager* manager = CoinManager::Instance)
        manager->UpdateCoinCountForEachHundred(coins, from);
}

// Replaces the pending amount and does not add to it: 3 followed by 2 leaves 2. The caller has to
// pass the whole sum.
void GameScreenLink::CoinsComing(int coins) {
    if (CoinManager* manager = CoinManager::Instance)
        manager->comingCoins = coins;
}

void GameScreenLink::StartPrices(const ModeSettings& settings) {
    CoinManager* manager = CoinManager::Instance;
    if (!manager)
        return;
    // The prices go in before UpdateGoldCoinUiText, which shows and stores whatever the fields
    // hold at that moment.
    manager->currHammerNeededCoin = settings.hammerPrice;
    manager->currRefreshNeededCoin = settings.refreshPrice;
    manager->currWithdrawNeededCoin = settings.withdrawPrice;
    manager->initShowedVideSign = false;
    manager->UpdateGoldCoinUiText();
}

void GameScreenLink::ToolUsed(Tool tool, int nextPrice) {
    CoinManager* manager = CoinManager::Instance;
    if (!manager)
        return;
    ToolCounters counters = CountersOf(*manager, tool);
    // The count and the new price are both written before the refresh, so the label shows the
    // price of the next use. The caller works out nextPrice, and the balance is not charged here.
    ++*counters.times;
    *counters.price = nextPrice;
    manager->UpdateGoldCoinUiText();
}

void GameScreenLink::OpenCoinStore() {
    if (CoinManager* manager = CoinManager::Instance)
        manager->ShowCoinStore();
}

// Null when there is no ButtonManager, so callers have to test the result, as
// SetWithdrawInteractable does.
engine::Node* GameScreenLink::ToolButton(Tool tool) const {
    ButtonManager* buttons = ButtonManager::instance();
    if (!buttons)
        return nullptr;
    switch (tool) {
        case Tool::Hammer:
            return buttons->ChuiziBtn;
        case Tool::Refresh:
            return buttons->RefreshBtn;
        case Tool::Withdraw:
            break;
    }
    return buttons->RetryBtn;
}

// Points at the ButtonManager's own prefab and not at a copy, so it must not be kept beyond the
// manager's life. Null means there is no manager.
const engine::Prefab* GameScreenLink::HammerTemplate() const {
    ButtonManager* buttons = ButtonManager::instance();
    return buttons ? &buttons->HammerTool : nullptr;
}

void GameScreenLink::SetToolButtonsInteractable(bool interactable) {
    if (ButtonManager* buttons = ButtonManager::instance())
        buttons->SetToolButtonsInteractable(interactable);
}

// Locks through the group and leaves each button's own flag alone, so a withdraw button switched
// off by SetWithdrawInteractable is still off when the group is unlocked.
void GameScreenLink::SetGameButtonsInteractable(bool interactable) {
    if (ButtonManager* buttons = ButtonManager::instance())
        if (engine::CanvasGroup* group = buttons->gameOnButtonsCanvasG)
            group->interactable = interactable;
}

// Changes the button's own flag only; the button still takes no press while a group above it is
// locked.
void GameScreenLink::SetWithdrawInteractable(bool interactable) {
    if (engine::Node* retry = ToolButton(Tool::Withdraw))
        if (auto* button = retry->Get<engine::Button>())
            button->interactable = interactable;
}

// The new node is not returned or stored: the other tutorial methods find the hints through
// HandleTipsController::Instance.
void GameScreenLink::StartTutorialHints(engine::Node& parent) {
    parent.CreateChild("Handler").Add<HandleTipsController>();
}

// 0 is also the answer when no hints are running.
int GameScreenLink::TutorialStep() const {
    HandleTipsController* tips = HandleTipsController::Instance;
    return tips ? tips->HandleStep : 0;
}

void GameScreenLink::SetTutorialStep(int step) {
    if (HandleTipsController* tips = HandleTipsController::Instance)
        tips->HandleStep = step;
}

void GameScreenLink::EndTutorialHints() {
    if (HandleTipsController* tips = HandleTipsController::Instance) {
        // The node is used once more after Destroy, so this order relies on Destroy not freeing it
        // on the spot. Deactivating it hides the hints right away.
        tips->node().Destroy();
        tips->node().SetActive(false);
    }
    // The caption belongs to the ButtonManager and not to the hints' node, so it is hidden
    // separately, even when no hints exist.
    if (ButtonManager* buttons = ButtonManager::instance())
        if (engine::Node* caption = buttons->TutorialText)
            caption->SetActive(false);
}

// The caller supplies both texts, and the language is picked when the tip is shown.
void GameScreenLink::PopTip(const std::string& chinese, const std::string& english) {
    if (PopTipUI::instance)
        PopTipUI::instance->PopTip(GlobalValue::isChinese ? chinese : english);
}

void GameScreenLink::HideLoading() {
    if (PopTipUI::instance)
        PopTipUI::instance->LoadingInactive();
}

// The end of a game goes to the continue offer, the same object that CountTimeManager cancels when
// its countdown runs out.
void GameScreenLink::GameOver() {
    if (ButtonManager* buttons = ButtonManager::instance())
        buttons->continueOffer.RebornToPlay();
}

// Without a ButtonManager the input counts as free.
bool GameScreenLink::InputHeld() const {
    const ButtonManager* buttons = ButtonManager::instance();
    return buttons && buttons->InputHeld();
}
