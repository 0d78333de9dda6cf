// What was on screen when the app went to the background, and whether the game's pause opens on return.
#pragma once

#include <functional>

namespace OstraLib {

// Bit flags of the recorded state.
enum BGSceneState : int { UNPLAYING = 1, POPUPPANEL = 2, ADING = 4 };

class AppPauseHandler {
  public:
    using IsOnBGStat = std::function<bool()>;
    using ShowBGPause = std::function<void()>;

    static AppPauseHandler& instance();

    // The game's screen controller installs these: no game board on screen, a panel over the board, and
    // the pause action.
    void SetOnUnPlaying(IsOnBGStat callback) { unPlaying = std::move(callback); }
    void SetOnPopUpPanel(IsOnBGStat callback) { popUpPanel = std::move(callback); }
    void SetShowPause(ShowBGPause callback) { showPause = std::move(callback); }
    // Whether an ad is on screen; the ad layer installs its lock here.
    void SetOnAding(IsOnBGStat callback) { ading = std::move(callback); }

    // At the background notice: records the flags.
    void SaveBGScene();
    // At the foreground notice: logs the recorded flags and, when none was set, runs the pause action.
    void BGSceneBack();
    bool IsOnState(BGSceneState state) const { return (bgState & state) != 0; }
    int BGStateValue() const { return bgState; }
    void BGStateLog() const;

    IsOnBGStat unPlaying;
    IsOnBGStat popUpPanel;
    IsOnBGStat ading;
    ShowBGPause showPause;
    int bgState = 0;
};

}  // namespace OstraLib
