// The play controller: touch input and dragging, placement, merge passes and bombs, gravity, drag
// ceilings and boundary strips, rotation and saving, for both boards (square twins end in Rect/_Rect).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "board/game_host.h"
#include "board/game_session.h"
#include "board/grid_kvp.h"
#include "engine/input/keys.h"
#include "play/game_controller.h"
#include "play/key_hand.h"
#include "play/move_plan.h"
#include "play/play_screen.h"
#include "rules/game_state.h"
#include "rules/moves.h"

class NormalGridCreater;
class NormalBlockCreater;

class NormalGameController : public GameController, public GameHost {
  public:
    static inline NormalGameController* mInstance = nullptr;
    static NormalGameController* instance() { return mInstance; }

    // The screens around the board; the scene set-up binds them when it makes the live game.
    PlayScreen* Screen = nullptr;
    PlayScreen& screen() const { return Screen ? *Screen : PlayScreen::None(); }

    // Drag ceiling per line (index line + 3 on the hexagon board, line on the square board).
    std::array<float, 7> currLimitationPosYs{};
    // The pass playing now slid cells up, so its strips and its flights wait for the slides.
    bool NeedToMoveGrid = false;
    bool NeedToMoveRectGrid = false;
    static constexpr std::array<int, 7> YBottomIndexsArray = {-1, -1, -2, -2, -3, -3, -4};
    // The game has ended: no piece fits and no continue is left; input stays off.
    bool gameEnded = false;

    // Input state.
    engine::Vec2 beginPos;
    std::optional<std::vector<GridLinePosition>> GridLinePositionList;
    float currLimitedPosx = 10;
    float currLimitedPosy = 10;
    bool UsingChuiZiTool = false;

    // Merge state: the cell the last merge grew (coins fly from there), the merges of this move so far,
    // whether a tool started it, and whether the ring playing now has its first arrival.
    HexagonGridType* currChangedGrid = nullptr;
    GridType* currChangedRectGrid = nullptr;
    int ContinuousTimes = 0;
    bool CompleteMixAnim = false;
    bool useTool = false;

    // The game, its history and its saving; the controller presents it: touches and keys become its
    // moves, and their events play on the board.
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

    // Input (one routine per board, run every frame unless input is locked).
    template <class Ops>
    void RotateGameControl();
    template <class Ops>
    void TakePiece(engine::Vec2 finger);
    template <class Ops>
    void DragPiece();
    template <class Ops, class Pair>
    void ShowLanding(const std::vector<Pair>& list);
    // The chosen piece of the board's kind.
    template <class Ops>
    auto*& Chosen() {
        if constexpr (Ops::kHexagon)
            return CurrentChosenHexBlock;
        else
            return CurrentChosenBlock;
    }
    void HexRotateGameControl();
    void RectRotateGameControl();
    void BeginTouchControlForHex(engine::Vec2 finger);
    void BeginTouchControl(engine::Vec2 finger);
    void TouchingControlForHex(engine::Vec2 target);
    void TouchingControl(engine::Vec2 target);
    // The held piece follows the finger under the ceilings and between the walls.
    template <class Ops>
    void HoldPieceAt(engine::Vec2 target);
    bool NeedToOffSetBlockObj(const engine::Node& blockObj) const;
    void UpdateGridStatusForMoving(const std::vector<HexGridKVP>& list);
    void UpdateRectGridStatusForMoving(const std::vector<GridKVP>& list);
    void ReturnAnimation();
    bool FalseClickBlockForHex() const { return CurrentChosenHexBlock == nullptr; }
    bool FalseClickBlock() const { return CurrentChosenBlock == nullptr; }
    void ResetHexGrids(std::vector<HexagonGridType>& cells);

    // Placement.
    void EndTouchControlForHex(engine::Vec2 finger);
    void EndTouchControl();
    // After the landing flight: the cells take their numbers and the passes play.
    template <class Cell>
    engine::Routine UpdateGridStatusForEnd(std::vector<Cell*> cells, float time);
    void UpdateHandleStep();

    // Merge passes: the rules resolve the board as it stands (the first pass looks at the candidates, all
    // cells for none or a tool) and the passes play.
    void AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates);
    void AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates);
    // Neighbour key of (x, y) in direction 0..5, or (-11, -11).
    static CustomKey ReturnSpecificDirectionCustomPosition(int direction, CustomKey key);
    // Neighbour id on the square board in direction 0..3 (left, up, right, down), or -1.
    static int ReturnSpecificDirectionId(int direction, int id);

    // Plays the next pass of the move the rules resolved; the last one ends the move.
    void PlayNextPass();
    // The passes of the board as it stands, from the candidate cells (bits of cell ids).
    void PlayPasses(uint64_t candidates);

    // Ceilings and boundary strips.
    // Drag ceiling of each line: the world y of its first free cell from the top; a full line gets a
    // ceiling below its lowest cell, so a piece can never be dragged into it.
    void UpdateLimitationPosys();
    void UpdateRectLimitationPosys();
    // Shows the boundary strips between equal neighbours; board edges are left as they are.
    void UpdateGridBoundarys();
    void UpdateRectGridBoundarys();
    template <class Ops>
    void DrawCeilings();
    template <class Ops>
    void DrawGridStrips();
    // Shows the strips between equal cells inside the piece; never hides any.
    template <class Ops>
    void DrawPieceStrips(const typename Ops::Piece& piece);
    template <class Piece>
    static void HidePieceStrips(const Piece& piece) {
        for (const auto& strips : piece.BoundaryRenderersList)
            for (auto* strip : strips)
                if (strip)
                    strip->visible = false;
    }

    // Rotation: a tap turns the waiting piece.
    template <class Ops>
    void TurnPiece(typename Ops::Piece* piece);
    // A key of the game screen, as the hand it stands for would act (play/key_hand.h).
    void TakeKey(engine::Key key) { keys_.Take(key); }

    // Tools: hammer, refresh and withdraw, paid with coins at prices that double with every use.
    void ClickChuiziBtn();
    void ClickChuiziBtn_Rect() { ClickChuiziBtn(); }
    void WatchvideoCallBack_UseHammer();
    engine::Routine FlashCloseSignForUsingHammer();
    void CancelUseHammerBtn();
    void CancelUseHammerBtn_Rect() { CancelUseHammerBtn(); }
    void UseHammerTool(engine::Vec2 finger);
    void UseHammerTool_Rect(engine::Vec2 finger) { UseHammerTool(finger); }
    void CreateHammerTool(engine::Vec2 position);
    void ClickRefreshBtn();
    void ClickRefreshBtn_Rect() { ClickRefreshBtn(); }
    void WatchvideoCallBack_Refresh();
    void ClickRetryBtn();
    void ClickRetryBtn_Rect() { ClickRetryBtn(); }
    void GotoCoinStore();
    void FailedByNotEnoughCoin();
    void FailedCallBack();

    // End of the game.
    // No piece fits: the screens offer the continue or finish the game; the board waits for either.
    void TheGameOver();
    // The continue: the five lowest cells of every line go, a new piece comes and play goes on.
    void ClearGridsForReborn();
    // The game is finished for good: no touch and no tool changes the board any more.
    void FinishGame();

  private:
    // A game that cannot be saved plays on; the player hears of it once per game screen.
    void Saved(bool written);
    bool cannotSaveTold_ = false;
    // Reports the balance a tool's price left.
    void PayTool(const rules::Paid& paid);
    // Refresh and withdraw pay when the rules take the move: with too few coins the store opens instead,
    // and a move the rules refuse costs nothing (false).
    bool PayOrGoToStore(const MovePlan& plan);
    template <class Ops>
    void Restore();
    void BindToolButtons();
    // The withdraw button works once the history holds a state to go back to.
    void UpdateWithdrawButton();
    void SetGameButtonsInteractable(bool interactable);
    // A drop begins: input locks and the held piece stops following the finger.
    void StartDrop();
    // A drop that finds no landing: the phone vibrates and the piece flies back to the slot.
    void BounceBack(engine::Node* pieceObj);
    void Vibrate();
    engine::Vec2 FingerWorld() const;
    // Asks the rules for the move on the kept game and keeps their result (TakeDecided).
    MovePlan Resolve(const rules::Move& move);
    // The same for the merge passes alone, on the game as the caller set it up.
    MovePlan ResolvePasses(uint64_t candidates);
    // The counters of the game screen hear of what a move decided.
    void ShowDecided(const rules::State& before, const rules::Events& events);
    // A game starts on the board the builder built, with the mode's cap and prices.
    void StartGame(const ModeSettings& settings);
    // The waiting piece turned.
    void TurnGame();
    // Every cell of the board shows the kept game's number at once.
    void ShowGameCells();
    // Asks the rules for the drop the landing query found (each piece cell into its line) and flies the
    // piece cells where the rules put them; false when they refuse it.
    // The held piece is let go: it lands where the rules put it, or flies back.
    template <class Ops>
    void DropHeldPiece();
    template <class Ops, class Pair>
    bool LandPiece(engine::Node& pieceObj, const std::vector<Pair>& pairs, float time);
    template <class Ops>
    void PlayPass(const PassPlan& pass);
    template <class Ops>
    engine::Routine FlyRingsAndGrow(PassPlan pass);
    template <class Ops>
    engine::Routine ClearBand(PassPlan pass);
    // Hides the strips of a cell and of its neighbours.
    template <class Ops>
    void HideStripsAround(typename Ops::Cell& cell);
    template <class Ops>
    void EndMove();
    template <class Ops>
    void Slide(const rules::Slid& slide);

    NormalGridCreater* grids_ = nullptr;
    NormalBlockCreater* blocks_ = nullptr;
    KeyHand keys_{*this};
    // The look of a turn has played: touches take the piece again.
    engine::Routine EndLookAfter(float seconds);
    // A hammer strike that came while a move played (the drop the same touch let go): it strikes once
    // that move has ended.
    std::optional<engine::Vec2> pendingStrike_;
    // A look of the piece plays: a turn, or its flight back to the slot; touches wait for it.
    bool pieceLookPlaying_ = false;
    MovePlan plan_;
    GameSession session_;
    size_t nextPass_ = 0;
    RectDataList ownRectRecord_;
    HexDataList ownHexRecord_;
};
