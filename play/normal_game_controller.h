// The play controller: touch input and dragging, placement, merge passes and bombs, gravity, drag
// ceilings and boundary strips, rotation and saving, for both boards (square twins end in Rect/_Rect).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/game_data.h"
#include "board/game_host.h"
#include "board/grid_kvp.h"
#include "play/game_controller.h"
#include "play/play_screen.h"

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
    bool NeedToMoveGrid = false;
    bool NeedToMoveRectGrid = false;
    static constexpr std::array<int, 7> YBottomIndexsArray = {-1, -1, -2, -2, -3, -3, -4};
    // Exclusive upper bound of the numbers of new pieces.
    int CurrLimitation = 5;
    // The game has ended: no piece fits and no continue is left; input stays off.
    bool gameEnded = false;
    // Points not yet turned into coins; every full 100 becomes one coin.
    int AddCoinScore = 0;

    // Input state.
    engine::Vec2 beginPos;
    std::optional<std::vector<GridLinePosition>> GridLinePositionList;
    float currLimitedPosx = 10;
    float currLimitedPosy = 10;
    bool UsingChuiZiTool = false;

    // Merge state.
    std::vector<HexagonGridType*> RelativeHexGridList;
    std::unordered_map<CustomKey, HexagonGridType*> RelativeHexGridDic;
    HexagonGridType* currChangedGrid = nullptr;
    std::vector<GridType*> RelativeRectGridList;
    std::map<int, GridType*> RelativeRectGridDic;
    GridType* currChangedRectGrid = nullptr;
    int ContinuousTimes = 0;
    bool CompleteMixAnim = false;
    bool useTool = false;

    // The record start-up loaded for the current mode (the saved game), and the withdraw history.
    RectDataList* CurrentRectDataList = nullptr;
    HexDataList* CurrentHexDataList = nullptr;
    std::vector<RectDataList> CurrGameRectDataList;
    std::vector<HexDataList> CurrGameHexDataList;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The input routine only reacts to touches; a game that just ended needs the next frame.
    float IdleSeconds() const override { return GameOver ? 0 : kIdleForever; }
    void OnDestroy() override;
    // Binds the controller to the board, the piece creator and the game screen's buttons.
    void SetActive();
    // Recolours the board's slots and the numbers of the board and the waiting piece after a theme change.
    void ChangeGridTheme();

    // What the board builder and the piece creator tell the controller.
    void BoardStarting() override;
    void BoardBuilt(const ModeSettings& settings) override;
    int NumberCap() const override { return CurrLimitation; }
    void FirstPieceComing() override;
    void PieceShown(const Block& piece) override { UpdateRectBlockBoundarys(piece); }
    void PieceShown(const HexBlock& piece) override { UpdateBlockBoundarys(piece); }
    void PieceReady(bool isUseTool) override;
    void PieceObjectGone(const engine::Node* pieceObj) override;
    void PieceGone(const Block* piece) override;
    void PieceGone(const HexBlock* piece) override;
    void NoMoveLeft() override { GameOver = true; }
    void PieceSettled() override;

    // Input (one routine per board, run every frame unless input is locked).
    void HexRotateGameControl();
    void RectRotateGameControl();
    void BeginTouchControlForHex(engine::Vec2 finger);
    void BeginTouchControl(engine::Vec2 finger);
    void TouchingControlForHex(engine::Vec2 target);
    void TouchingControl(engine::Vec2 target);
    void EnlargeAnimation(engine::Vec2 target);
    void EnlargeRectAnimation(engine::Vec2 target);
    engine::Vec2 ReturnLimitPosition(engine::Vec2 target);
    engine::Vec2 ReturnRectLimitPosition(engine::Vec2 target);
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
    engine::Routine UpdateGridStatusForEnd(std::vector<HexagonGridType*> cells, float time);
    engine::Routine UpdateRectGridStatusForEnd(std::vector<GridType*> cells, float time);
    void UpdateHandleStep();

    // Merge passes.
    void AutoUpdateGridStatus(const std::vector<HexagonGridType*>* candidates);
    void AutoUpdateRectGridStatus(const std::vector<GridType*>* candidates);
    std::vector<HexagonGridType*> GetCurrentChessGridList();
    std::vector<GridType*> GetCurrentChessRectGridList();
    std::vector<HexagonGridType*> CheckForMixGrids(const std::vector<HexagonGridType*>& candidates);
    std::vector<GridType*> CheckForMixRectGrids(const std::vector<GridType*>& candidates);
    void GetTheSameNumberGrids(HexagonGridType* cell, std::vector<HexagonGridType*>& list);
    void GetTheSameNumberRectGrids(GridType* cell, std::vector<GridType*>& list);
    static HexagonGridType* GetChosenGrid(const std::vector<HexagonGridType*>& cells);
    static GridType* GetChosenGrid(const std::vector<GridType*>& cells);
    static HexagonGridType* GetFinalGridIndex(const std::vector<HexagonGridType*>& cells);
    static GridType* GetFinalGridIndex(const std::vector<GridType*>& cells);
    std::map<int, std::vector<HexagonGridType*>> ReOrderRelativeGridList(
        const std::vector<HexagonGridType*>& group);
    std::map<int, std::vector<GridType*>> ReOrderRelativeRectGridList(const std::vector<GridType*>& group);
    engine::Routine MixMove(std::map<int, std::vector<HexagonGridType*>> rings, float time);
    engine::Routine MixMove_Rect(std::map<int, std::vector<GridType*>> rings, float time);
    void MixMove(HexagonGridType* target, HexagonGridType* source, float time);
    void MixMove_Rect(GridType* target, GridType* source, float time);
    void ResetGridStatus(HexagonGridType& cell);
    void ResetRectGridStatus(GridType& cell);
    void UpdateCurrChangedGrid(HexagonGridType* cell, float time);
    void UpdateCurrChangedRectGrid(GridType* cell, float time);
    engine::Routine ClearGridsByBomb(HexagonGridType* bomb, float time);
    engine::Routine ClearRectGridsByBomb(GridType* bomb, float time);
    void AfterMixGrids(bool isUseTool);
    void AfterMixRectGrids(bool isUseTool);
    // Neighbour key of (x, y) in direction 0..5, or (-11, -11).
    static CustomKey ReturnSpecificDirectionCustomPosition(int direction, CustomKey key);
    // Neighbour id on the square board in direction 0..3 (left, up, right, down), or -1.
    static int ReturnSpecificDirectionId(int direction, int id);

    // Gravity, ceilings and boundary strips.
    void UpdateGridPosition(float time);
    void UpdateRectGridPosition(float time);
    HexagonGridType* GetFromGrid(CustomKey freeCell);
    GridType* GetFromGrid(int freeId);
    void MixMoveForUpdateGridPosition(HexagonGridType* target, HexagonGridType* source, float time);
    void MixMoveForUpdateRectGridPosition(GridType* target, GridType* source, float time);
    void ResetBoundarysForUpdateGridPosition(HexagonGridType& cell);
    void ResetBoundarysForUpdateRectGridPosition(GridType& cell);
    void ResetGridsBoundarys();
    void ResetRectGridsBoundarys();
    // Drag ceiling of each line: the world y of its first free cell from the top; a full line gets a
    // ceiling below its lowest cell, so a piece can never be dragged into it.
    void UpdateLimitationPosys();
    void UpdateRectLimitationPosys();
    // Shows the boundary strips between equal neighbours; board edges are left as they are.
    void UpdateGridBoundarys();
    void UpdateRectGridBoundarys();
    // Shows the strips between equal cells inside the piece; never hides any.
    void UpdateBlockBoundarys(const HexBlock& block);
    void UpdateRectBlockBoundarys(const Block& block);
    void ResetBlockBoundarys(const HexBlock& block);
    void ResetRectBlockBoundarys(const Block& block);

    // Rotation.
    void RotateCurrentHexBlock(HexBlock* block);
    void RotateCurrentBlock(Block* block);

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
    void WatchvideoCallBack_Retry();
    void ResetCurrentGameData();
    void ResetCurrentRectGameData();
    void CreateNewHexBlock(std::shared_ptr<const HexBlockData> record);
    void CreateNewRectBlock(std::shared_ptr<const BlockData> record);
    void GotoCoinStore();
    void FailedByNotEnoughCoin();
    void FailedCallBack();

    // End of the game.
    void TheGameOver();

    // Writes the board and the waiting piece to the mode's file; without the tool flag the state also
    // joins the withdraw history.
    void SaveDataForHexMode(bool isUseTool);
    void SaveDataForRectMode(bool isUseTool);
    // Stores the running score under the mode's key, then writes the file.
    void SaveData(const HexDataList& data, const std::string& fileName);
    void SaveData(const RectDataList& data, const std::string& fileName);

  private:
    void WriteGame(const std::string& fileName, const std::function<bool()>& write);
    bool cannotSaveTold_ = false;
    // Takes the price from the coins (never below zero) and reports the new total.
    void PayTool(int price);
    // Refresh and withdraw pay when pressed: with too few coins the store opens instead (false).
    bool PayOrGoToStore(int price);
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

    NormalGridCreater* grids_ = nullptr;
    NormalBlockCreater* blocks_ = nullptr;
    RectDataList ownRectRecord_;
    HexDataList ownHexRecord_;
};
