#include "ui/coin_manager.h"

#include <string>

#include "board/common_constants.h"
#include "board/global_value.h"
#include "engine/core/engine.h"
#include "ui/button_manager.h"

namespace {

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

void ShowBalance(engine::Node* counter) {
    if (!counter)
        return;
    if (engine::Node* label = counter->child(1))
        if (auto* text = label->Get<engine::UiText>())
            text->text = std::to_string(GlobalValue::TotalCoinCount);
}

bool Hexagon() {
    return GlobalValue::Gamemode == GameMode::Hexagon;
}

}  // namespace

void CoinManager::UpdateGoldCoinUiText() {
    if (!initShowedVideSign) {
        initShowedVideSign = true;
        refreshtimes = hammertimes = withdrawtimes = 0;
    }
    UpdateHammerTool();
    UpdateWithdrawTool();
    UpdateRefreshTool();
    engine()->store().SetInt(CommonConstants::TOTAL_COIN_COUNT, GlobalValue::TotalCoinCount);
    ShowBalance(GameOnUIGoldCoin);
    ShowBalance(GameOverUIGoldCoin);
    if (storeCoinsNumText)
        storeCoinsNumText->text = std::to_string(GlobalValue::TotalCoinCount);
}

void CoinManager::UpdateHammerTool() {
    ShowPrice(ButtonManager::instance()->ChuiziBtn, 1, 2, currHammerNeededCoin);
    engine()->store().SetInt(Hexagon() ? CommonConstants::Hex_CurrentHammerTool_NeededCoin
                                       : CommonConstants::Rect_CurrentHammerTool_NeededCoin,
                             currHammerNeededCoin);
}

void CoinManager::UpdateWithdrawTool() {
    ShowPrice(ButtonManager::instance()->RetryBtn, 0, 1, currWithdrawNeededCoin);
    engine()->store().SetInt(Hexagon() ? CommonConstants::Hex_CurrentWithdrawTool_NeededCoin
                                       : CommonConstants::Rect_CurrentWithdrawTool_NeededCoin,
                             currWithdrawNeededCoin);
}

void CoinManager::UpdateRefreshTool() {
    ShowPrice(ButtonManager::instance()->RefreshBtn, 0, 1, currRefreshNeededCoin);
    engine()->store().SetInt(Hexagon() ? CommonConstants::Hex_CurrentRefreshTool_NeededCoin
                                       : CommonConstants::Rect_CurrentRefreshTool_NeededCoin,
                             currRefreshNeededCoin);
}
