// The finish of a game and the game-over screen: the score and the best slide in, retry, home and a video
// for coins.
#pragma once

#include <string>

#include "engine/routine/routine_runner.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ui.h"
#include "ui/screens/screen.h"

class CommentDialog;

class GameOverScreen : public Screen {
  public:
    GameOverScreen(ScreenHost& host, CommentDialog& comment) : host_(host), comment_(comment) {}

    engine::UiText* Scroe_GameOverText = nullptr;
    engine::UiText* BestScroe_GameOverText = nullptr;
    engine::Node* newrecordObj = nullptr;
    engine::Node* videoforcoinBtn_GameOver = nullptr;
    // The floating message ("Out Of Move!"): a text as its first child.
    engine::Prefab UIPopText;
    // The buttons stand in two columns this far either side of the middle.
    static constexpr float kGameOverColumn = 150;

    // The game is over for good: its save goes, the scores are reported, "Out Of Move!" drops in, and
    // 1.25 s later this screen slides in over the board.
    void GameOverForSure();
    void ShowGameOverAnimation();
    void ShowNewRecordUI();
    // A floating message that falls in from the top after `delay` seconds.
    engine::Routine CreateUIPopText(std::string text, float delay);
    void RestartGameInGameOverUI();
    void ClickHomeBtnInGameOverUI();
    void ClickWatchVideoBtnForCoins_GameOver();
    void VideoCallBackForCoins_GameOver();
    void GameOverVideoCoins();
    // Retry beside the video button, or in the middle when the video button is hidden.
    void PlaceRetryButton(bool animate);

  private:
    void ShowGameOverScreen();

    ScreenHost& host_;
    CommentDialog& comment_;
};
