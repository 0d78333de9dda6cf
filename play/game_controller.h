// Base of the play controller: shared flags and small operations on the board and the piece.
#pragma once

#include <vector>

#include "board/block.h"
#include "board/global_value.h"
#include "board/grid_type.h"
#include "engine/core/math.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/scene/sprite.h"

// Every empty cell loses its sprite (a landing preview's) and shows plain white.
template <class Cell>
void ClearEmptyCellSprites(std::vector<Cell>& cells) {
    for (auto& cell : cells) {
        if (cell.GridStatus != 0 || !cell.GridSpriteRenderer)
            continue;
        cell.GridSpriteRenderer->sprite.clear();
        cell.GridSpriteRenderer->color = {1, 1, 1, 1};
    }
}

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
    int currentBlockIndex = -1;
    engine::Vec2 adjustOffset;

    // The chosen piece of the board's kind (Ops: HexOps or RectOps, play/board_ops.h).
    template <class Ops>
    auto*& Chosen() {
        if constexpr (Ops::kHexagon)
            return CurrentChosenHexBlock;
        else
            return CurrentChosenBlock;
    }

    static bool IsDraging(engine::Vec2 begin, engine::Vec2 current);
    static void ResetBlockSprites(engine::Node& blockObj);
    static void ResetGrid(std::vector<GridType>& cells);
    static void ResetGrid(std::vector<HexagonGridType>& cells);
};
