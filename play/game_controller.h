// Base of the play controller: shared flags, the input lock and small operations used by every screen.
#pragma once

#include <vector>

#include "board/block.h"
#include "board/global_value.h"
#include "board/grid_type.h"
#include "engine/core/math.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

class GameController : public engine::Behaviour {
  public:
    // Two finger points further apart than this make a drag.
    static constexpr float kDragThreshold = 0.075f;

    bool OnlyRotate = false;
    bool IsTutorial = false;
    std::function<void()> RectGameControlHandler;
    std::function<void()> HexGameControlHandler;
    engine::Prefab HexFlyTemplate;
    engine::Prefab RectFlyTemplate;
    engine::Node* CurrBlockObj = nullptr;
    engine::Node* LastBlockObj = nullptr;
    Block* CurrentChosenBlock = nullptr;
    HexBlock* CurrentChosenHexBlock = nullptr;
    bool isMoving = false;
    bool IsEndTouch = false;
    bool isDraging = false;
    bool GameOver = false;
    bool GameStart = false;
    static inline engine::Color& CurrTextColor = GlobalValue::CurrTextColor;
    static inline engine::Color& NoNineColor = GlobalValue::NoNineColor;
    // While set, the per-frame control routine does not run.
    static inline bool LockMoveBlocks = false;
    int currentBlockIndex = -1;
    engine::Vec2 adjustOffset;

    static void PauseGame();
    static void ContinueGame();
    static bool IsDraging(engine::Vec2 begin, engine::Vec2 current);
    // Waits `time` seconds, then frees input.
    static engine::Routine ReactiveLockMoveBlocks(float time);
    static void ResetBlockSprites(engine::Node& blockObj);
    static void ResetGrid(std::vector<GridType>& cells);
    static void ResetGrid(std::vector<HexagonGridType>& cells);
};
