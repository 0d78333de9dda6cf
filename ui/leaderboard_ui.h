// The leaderboard screen: the local leaderboard of one board at a time, ten numbered rows of score and
// date, with a tab per board. The menu opens it, and so may the game-over screen (Show with its board).
#pragma once

#include <array>

#include "board/game_mode.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/ui.h"
#include "ui/local_leaderboard.h"

class LeaderboardUI : public engine::Behaviour {
  public:
    static inline LeaderboardUI* instance = nullptr;
    static constexpr float kOpenSeconds = 0.5f;  // as every dialog_motion

    struct Row {
        engine::Node* node = nullptr;
        engine::Image* plate = nullptr;
        engine::UiText* rank = nullptr;
        engine::UiText* score = nullptr;
        engine::UiText* date = nullptr;
    };
    struct Tab {
        engine::Image* face = nullptr;
        engine::Node* label = nullptr;  // holds the bilingual texts
    };

    // Set by the scene set-up.
    engine::Node* screen = nullptr;   // dimmed backdrop and panel, hidden while closed
    engine::Node* content = nullptr;  // the panel, which grows open and shrinks shut
    std::array<Tab, 2> tabs;          // by GameMode: 0 square, 1 hexagon
    std::array<Row, LocalLeaderboard::kEntries> rows;
    engine::Node* emptyNote = nullptr;  // shown while the board has no games
    engine::Color tabInk;               // an unselected tab's text

    void Awake() override;
    void OnDestroy() override;

    // Opens on that board's table (the game-over screen's entry point).
    void Show(GameMode mode);
    // Switches the table to that board.
    void ShowBoard(GameMode mode);
    void Hide();
    bool shown() const { return screen && screen->activeSelf(); }
    GameMode board() const { return board_; }

  private:
    GameMode board_ = GameMode::Hexagon;
};
