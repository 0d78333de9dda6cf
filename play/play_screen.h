// What the play controller asks of the screens around the board: sounds, the score and coin counters,
// the tool buttons, the tutorial hints and the pop-up tips. The game screen's managers answer it (ui/);
// play never includes a screen. A controller with no screen bound (a bare test board) gets these
// do-nothing answers.
#pragma once

#include <string>

#include "board/game_host.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"

enum class GameSound { Put, Rotate, Mix, Mix9, Clear };
enum class Tool { Hammer, Refresh, Withdraw };

class PlayScreen {
  public:
    virtual ~PlayScreen() = default;

    virtual void Play(GameSound /*sound*/) {}

    // A new game starts its score from 0, a restored one from the score saved with it.
    virtual void StartScore() {}
    virtual int CurrentScore() const { return 0; }
    // Shows the score as it stands.
    virtual void ShowScore() {}
    // The points a move just made: the gift progress keeps them at once, and shows them as the merges
    // score.
    virtual void PointsComing(int /*points*/) {}
    // Points of a merge reach the shown score: the chain position and the group's value (size times
    // number).
    virtual void AddMergeScore(int /*chain*/, int /*value*/) {}

    // The coins a move just earned: the balance holds them already; the game screen's counter holds them
    // back until their flights show them.
    virtual void CoinsComing(int /*coins*/) {}
    // Chain coins fly one by one from a board position to the counter.
    virtual void PayChainCoins(int /*coins*/, engine::Vec3 /*from*/) {}
    // The coins of the points' whole hundreds fly from a board position.
    virtual void PayPointCoins(int /*coins*/, engine::Vec3 /*from*/) {}
    // A game starts with these prices; the counters and price tags show them.
    virtual void StartPrices(const ModeSettings& /*settings*/) {}
    // A tool was used: its price is now `nextPrice` and the counters show the balance.
    virtual void ToolUsed(Tool /*tool*/, int /*nextPrice*/) {}
    virtual void OpenCoinStore() {}

    virtual engine::Node* ToolButton(Tool /*tool*/) const { return nullptr; }
    // The hammer that swings over the struck cell; absent: no swing is shown.
    virtual const engine::Prefab* HammerTemplate() const { return nullptr; }
    virtual void SetToolButtonsInteractable(bool /*interactable*/) {}
    // Every button of the game screen.
    virtual void SetGameButtonsInteractable(bool /*interactable*/) {}
    virtual void SetWithdrawInteractable(bool /*interactable*/) {}

    // The tutorial's hints show under `parent`; their step is 0 drag, 1 tap to rotate, 2 drag again.
    virtual void StartTutorialHints(engine::Node& /*parent*/) {}
    // 0 while no hints are shown.
    virtual int TutorialStep() const { return 0; }
    virtual void SetTutorialStep(int /*step*/) {}
    // The hints and the caption go.
    virtual void EndTutorialHints() {}

    // No piece fits any more: the screens offer the continue or finish the game.
    virtual void GameOver() {}
    // The screens hold the game's input: a dialog, the pause or the coin store is up over the board.
    virtual bool InputHeld() const { return false; }

    virtual void PopTip(const std::string& /*chinese*/, const std::string& /*english*/) {}
    virtual void HideLoading() {}

    static PlayScreen& None() {
        static PlayScreen none;
        return none;
    }
};
