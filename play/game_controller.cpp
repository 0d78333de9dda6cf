/*
 * Holds the test that tells a drag from a tap and the resets of a piece's sorting and of the empty
 * cells' look.
 */
#include "play/game_controller.h"

#include "board/global_value.h"
#include "engine/scene/sprite.h"

// A move from (0,0) to (0.05,0.05) covers about 0.071, under the threshold of 0.075, and is still
// no drag.
bool GameController::IsDraging(engine::Vec2 begin, engine::Vec2 current) {
    return engine::Distance(begin, current) > kDragThreshold;
}

void GameController::ResetBlockSprites(engine::Node& blockObj) {
    for (size_t i = 0; i < blockObj.childCount(); ++i)
        if (auto* sprite = blockObj.child(i)->Get<engine::SpriteRenderer>())
            sprite->sorting = {"background", 1};
}

void GameController::ResetGrid(std::vector<GridType>& cells) {
    ClearEmptyCellSprites(cells);
}

// Unlike square cells, empty hexagon cells keep their sprite and are hidden by colour.
void GameController::ResetGrid(std::vector<HexagonGridType>& cells) {
    for (auto& cell : cells) {
        if (cell.GridStatus != 0)
            continue;
        if (cell.GridSpriteRenderer)
            cell.GridSpriteRenderer->color = GlobalValue::InvisibleColor;
        if (cell.NumberText)
            cell.NumberText->text.clear();
        cell.TempGridStatus = 0;
    }
}
