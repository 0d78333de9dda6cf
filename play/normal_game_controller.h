// The play controller: drag ceilings, boundary strips and the per-mode state of the running game.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/game_data.h"
#include "play/game_controller.h"

class NormalGridCreater;

class NormalGameController : public GameController {
  public:
    static inline NormalGameController* mInstance = nullptr;
    static NormalGameController* instance() { return mInstance; }

    std::array<float, 7> currLimitationPosYs{};
    bool NeedToMoveGrid = false;
    bool NeedToMoveRectGrid = false;
    static constexpr std::array<int, 7> YBottomIndexsArray = {-1, -1, -2, -2, -3, -3, -4};
    int CurrLimitation = 5;
    // The game has ended: no piece fits and no continue is left; input stays off.
    bool gameEnded = false;
    // Points not yet turned into coins; every full 100 becomes one coin.
    int AddCoinScore = 0;

    // The record start-up loaded for the current mode (the saved game), and the withdraw history.
    RectDataList* CurrentRectDataList = nullptr;
    HexDataList* CurrentHexDataList = nullptr;
    std::vector<RectDataList> CurrGameRectDataList;
    std::vector<HexDataList> CurrGameHexDataList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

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

    // Writes the board and the waiting piece to the mode's file; without the tool flag the state also
    // joins the withdraw history.
    void SaveDataForHexMode(bool isUseTool);
    void SaveDataForRectMode(bool isUseTool);
    // Stores the running score under the mode's key, then writes the file.
    void SaveData(const HexDataList& data, const std::string& fileName);
    void SaveData(const RectDataList& data, const std::string& fileName);

  private:
    // The withdraw button works once the history holds a state to go back to.
    void UpdateWithdrawButton();

    NormalGridCreater* gridCreater_ = nullptr;
};
