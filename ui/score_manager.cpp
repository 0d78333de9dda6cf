#include "ui/score_manager.h"

#include <string>

#include "board/global_value.h"
#include "engine/core/engine.h"
#include "play/normal_game_controller.h"
#include "ui/button_manager.h"

namespace {

bool Hexagon() {
    return GlobalValue::Gamemode == GameMode::Hexagon;
}

}  // namespace

void ScoreManager::Awake() {
    mInstance = this;
}

void ScoreManager::OnDestroy() {
    if (mInstance == this)
        mInstance = nullptr;
}

void ScoreManager::InitializeScore() {
    engine::SettingsStore& store = engine()->store();
    IsPlaying = GlobalValue::ISPLAYING;
    bool hex = Hexagon();
    CurrentScore = IsPlaying ? store.GetInt(hex ? CURRENT_HEX_POINTS[0] : CURRENT_RECT_POINTS[0]) : 0;
    BestScore = store.GetInt(hex ? BEST_HEX_POINTS[0] : BEST_RECT_POINTS[0]);
    NeedToShowNeedRecordSign = false;
    ShowScore();
}

void ScoreManager::CalculateCurrentScore(int continuousTimes, int tempscore) {
    CurrentScore += continuousTimes * tempscore;
    ShowScore();
}

void ScoreManager::CalculateAddScore(int continuousTimes, int tempscore) {
    NormalGameController::instance()->AddCoinScore += continuousTimes * tempscore;
}

void ScoreManager::UpdateScore(int currentScore) {
    if (BestScore < currentScore) {
        NeedToShowNeedRecordSign = true;
        BestScore = currentScore;
        engine()->store().SetInt(Hexagon() ? BEST_HEX_POINTS[0] : BEST_RECT_POINTS[0], BestScore);
        ButtonManager& buttons = *ButtonManager::instance();
        engine::UiText* menuBest =
            Hexagon() ? buttons.HexBestScroe_GameStartText : buttons.RectBestScroe_GameStartText;
        if (menuBest)
            menuBest->text = std::to_string(BestScore);
    }
    if (ScoreText)
        ScoreText->text = std::to_string(currentScore);
    if (BestText)
        BestText->text = std::to_string(BestScore);
}

void ScoreManager::ShowScore() {
    if (ScoreText)
        ScoreText->text = std::to_string(CurrentScore);
    if (BestText)
        BestText->text = std::to_string(BestScore);
}
