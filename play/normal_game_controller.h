// The play controller, the presenter of the game session: touches and keys become the session's moves,
// and their events play on the board. It composes the parts that do each: the drag of the piece, its drop,
// its turn, the playback of a move, the board's upkeep, the tools and the keys.
#pragma once

#include <cstdint>

#include "board/game_data.h"
#include "board/game_host.h"
#include "board/game_session.h"
#include "engine/input/keys.h"
#include "play/board_upkeep.h"
#include "play/game_controller.h"
#include "play/game_tools.h"
#include "play/key_hand.h"
#include "play/move_plan.h"
#include "play/move_playback.h"
#include "play/piece_drag.h"
#include "play/piece_drop.h"
#include "play/piece_turn.h"
#include "play/play_screen.h"
#include "play/play_stage.h"
#include "rules/game_state.h"
#include "rules/moves.h"

class NormalGameController : public GameController, public GameHost {
  public:
    static inline NormalGameController* mInstance = nullptr;
    static NormalGameController* instance() { return mInstance; }

    // The screens around the board; the scene set-up binds them when it makes the live game.
    void SetScreen(PlayScreen* screen) { stage_.screenLink = screen; }
    PlayScreen& screen() const { return stage_.screen(); }
    // The game has ended: no piece fits and no continue is left; input stays off.
    bool GameEnded() const { return gameEnded_; }

    // The game, its history and its saving.
    const GameSession& Session() const { return session_; }
    GameSession& Session() { return session_; }
    // The game as the rules keep it: the board's cells show it once the move's playback has caught up.
    const rules::State& Game() const { return session_.Game(); }
    const rules::State* KeptGame() const override { return &session_.Game(); }
    // The withdraw history: the game after every completed move, oldest first.
    const rules::History& WithdrawHistory() const { return session_.History(); }
    // Touches and keys move the piece: no move plays, no look of the piece (a turn, a return to the
    // slot) is under way, and the screens hold no input (a dialog, the pause).
    bool InputFree() const;
    // Keeps `state` as the game and shows its cells on the board at once (a board set up cell by cell).
    void TakeGame(const rules::State& state);
    // Asks the rules for the move on the kept game; the counters hear of what it decided.
    MovePlan Decide(const rules::Move& move);
    // The same for the merge passes alone, on the game as the caller set it up.
    MovePlan DecidePasses(uint64_t candidates);
    // The tutorial keeps the game screen's buttons locked until its last step, whatever a move's end says.
    void SetGameButtonsInteractable(bool interactable);

    PieceDrag& Drag() { return drag_; }
    PieceDrop& Drop() { return drop_; }
    PieceTurn& Turn() { return turn_; }
    MovePlayback& Playback() { return playback_; }
    BoardUpkeep& Upkeep() { return upkeep_; }
    GameTools& Tools() { return tools_; }
    KeyHand& Keys() { return keys_; }
    // A key of the game screen, as the hand it stands for would act (play/key_hand.h).
    void TakeKey(engine::Key key) { keys_.Take(key); }

    void Awake() override;
    void Start() override;
    void Update() override;
    // The input routine only reacts to touches; a game that just ended needs the next frame.
    float IdleSeconds() const override { return GameOver ? 0 : kIdleForever; }
    void OnDestroy() override;
    // Binds the controller to the board, the piece creator and the game screen's buttons.
    void SetActive();
    // The game goes (a new game takes its place): the rest of its playback touches no saved state.
    void Leave() { session_.Close(); }
    // Recolours the board's slots and the numbers of the board and the waiting piece after a theme change.
    void ChangeGridTheme();

    // What the board builder and the piece creator tell the controller.
    void BoardStarting() override;
    void BoardBuilt(const ModeSettings& settings) override;
    int NumberCap() const override { return session_.Game().cap; }
    void FirstPieceComing() override;
    void PieceShown(const Block& piece) override;
    void PieceShown(const HexBlock& piece) override;
    void PieceReady(bool isUseTool) override;
    void PieceObjectGone(const engine::Node* pieceObj) override;
    void PieceGone(const Block* piece) override;
    void PieceGone(const HexBlock* piece) override;
    void NoMoveLeft() override;
    void PieceSettled() override;

    // No piece fits: the screens offer the continue or finish the game; the board waits for either.
    void TheGameOver();
    // The continue: the five lowest cells of every line go, a new piece comes and play goes on.
    void ClearGridsForReborn();
    // The game is finished for good: no touch and no tool changes the board any more.
    void FinishGame();

  private:
    // A game that cannot be saved plays on; the player hears of it once per game screen.
    void Saved(bool written);
    // The withdraw button works once the history holds a state to go back to.
    void UpdateWithdrawButton();

    PlayStage stage_{*this};
    GameSession session_;
    BoardUpkeep upkeep_{stage_};
    MovePlayback playback_{*this, stage_, upkeep_};
    PieceDrag drag_{*this, stage_, upkeep_};
    PieceDrop drop_{*this, stage_};
    PieceTurn turn_{*this, stage_, upkeep_};
    GameTools tools_{*this, stage_};
    KeyHand keys_{*this};
    bool gameEnded_ = false;
    bool cannotSaveTold_ = false;
    // Without start-up's records the game saves from records of its own.
    RectDataList ownRectRecord_;
    HexDataList ownHexRecord_;
};
