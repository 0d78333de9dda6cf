// The three tools over the game session: the hammer smashes one cell, refresh replaces the waiting piece,
// withdraw takes back the last move. Each is paid with coins at a price that doubles with every use in
// the game; the rules pay and decide, a refused tool costs nothing, and too few coins open the store.
#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/routine/routine_runner.h"
#include "play/move_plan.h"
#include "play/play_stage.h"

class NormalGameController;

class GameTools {
  public:
    GameTools(NormalGameController& game, PlayStage& stage) : game_(game), stage_(stage) {}

    // The hammer is armed: the next touch on the board strikes.
    bool UsingChuiZiTool = false;

    // The three buttons of the game screen press these.
    void BindToolButtons();
    void ClickChuiziBtn();
    void ClickChuiziBtn_Rect() { ClickChuiziBtn(); }
    void CancelUseHammerBtn();
    void CancelUseHammerBtn_Rect() { CancelUseHammerBtn(); }
    // Strikes the cell under the finger; while a move plays (the drop the same touch let go) the strike
    // waits for its end.
    void UseHammerTool(engine::Vec2 finger);
    void UseHammerTool_Rect(engine::Vec2 finger) { UseHammerTool(finger); }
    // The move a strike waited for has ended: the hammer strikes now.
    void StrikeWaiting();
    // The game ended: no strike is left to wait for.
    void ForgetWaitingStrike() { pendingStrike_.reset(); }
    void ClickRefreshBtn();
    void ClickRefreshBtn_Rect() { ClickRefreshBtn(); }
    void ClickRetryBtn();
    void ClickRetryBtn_Rect() { ClickRetryBtn(); }
    void FailedByNotEnoughCoin();
    void FailedCallBack();

  private:
    // Arms the hammer, or puts it away when it is armed.
    void WatchvideoCallBack_UseHammer();
    engine::Routine FlashCloseSignForUsingHammer();
    void CreateHammerTool(engine::Vec2 position);
    void WatchvideoCallBack_Refresh();
    void GotoCoinStore();
    // Reports the balance a tool's price left.
    void PayTool(const rules::Paid& paid);
    // Refresh and withdraw pay when the rules take the move: with too few coins the store opens instead,
    // and a move the rules refuse costs nothing (false).
    bool PayOrGoToStore(const MovePlan& plan);
    template <class Ops>
    void Restore();

    NormalGameController& game_;
    PlayStage& stage_;
    std::optional<engine::Vec2> pendingStrike_;
};
