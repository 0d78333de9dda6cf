// The game screen as the play controller sees it: each request goes to the screen's manager that
// answers it (sounds, score, coins, buttons, tutorial hints, pop-up tips), skipped while that manager
// is absent.
#pragma once

#include "play/play_screen.h"

class GameScreenLink : public PlayScreen {
  public:
    void Play(GameSound sound) override;

    void StartScore() override;
    int CurrentScore() const override;
    void ShowScore() override;
    void PointsComing(int points) override;
    void AddMergeScore(int chain, int value) override;

    void PayChainCoins(int coins, engine::Vec3 from) override;
    void PayPointCoins(int coins, engine::Vec3 from) override;
    void CoinsComing(int coins) override;
    void StartPrices(const ModeSettings& settings) override;
    void ToolUsed(Tool tool, int nextPrice) override;
    void OpenCoinStore() override;

    engine::Node* ToolButton(Tool tool) const override;
    const engine::Prefab* HammerTemplate() const override;
    void SetToolButtonsInteractable(bool interactable) override;
    void SetGameButtonsInteractable(bool interactable) override;
    void SetWithdrawInteractable(bool interactable) override;

    void StartTutorialHints(engine::Node& parent) override;
    int TutorialStep() const override;
    void SetTutorialStep(int step) override;
    void EndTutorialHints() override;

    void GameOver() override;
    bool InputHeld() const override;
    void PopTip(const std::string& chinese, const std::string& english) override;
    void HideLoading() override;
};
