// The score of the running game and the best score of each board.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ui.h"

class ScoreManager : public engine::Behaviour {
  public:
    static inline ScoreManager* mInstance = nullptr;
    static ScoreManager* instance() { return mInstance; }

    static inline const char* const CURRENT_RECT_POINTS[1] = {"CurrRect"};
    static inline const char* const CURRENT_HEX_POINTS[1] = {"CurrHex"};
    static inline const char* const BEST_RECT_POINTS[1] = {"RectBest"};
    static inline const char* const BEST_HEX_POINTS[1] = {"HexBest"};

    int CurrentScore = 0;
    int BestScore = 0;
    bool IsPlaying = false;
    engine::UiText* ScoreText = nullptr;
    engine::UiText* BestText = nullptr;
    // Set when a game beat the best score; the game-over screen shows the new-record sign.
    bool NeedToShowNeedRecordSign = false;

    void Awake() override;
    void OnDestroy() override;

    // A new game starts from 0; a restored one from the score saved with it.
    void InitializeScore();
    void CalculateCurrentScore(int continuousTimes, int tempscore);
    void CalculateAddScore(int continuousTimes, int tempscore);
    void UpdateScore(int currentScore);

  private:
    void ShowScore();
};
