// The play controller: drag ceilings, boundary strips and the per-mode state of the running game.
#pragma once

#include <array>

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

  private:
    NormalGridCreater* gridCreater_ = nullptr;
};
