// The menu: the logo of the language, the tiles, the two mode buttons with their best scores.
#pragma once

#include "engine/scene/ui.h"
#include "ui/screens/screen.h"

class MenuScreen : public Screen {
  public:
    engine::UiText* HexBestScroe_GameStartText = nullptr;
    engine::UiText* RectBestScroe_GameStartText = nullptr;
    engine::Node* curLogoObj = nullptr;

    // The logo for the language drops in, the tiles rise, the mode buttons slide in from both sides.
    void GameStartUIAnimation();
    void UpdateBestScoreForGameStart();
    // Back from the settings: the menu comes in again.
    void Show();
    // A menu left before its entrance ends is put in place at once: it comes back settled.
    void Hide();
};
