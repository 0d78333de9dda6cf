#include "board/cell_look.h"

#include <string>

#include "board/global_value.h"
#include "play/game_controller.h"

namespace {

template <class Cell>
void Apply(Cell& cell, const char* normal, const char* nine, const char* bomb) {
    engine::SpriteRenderer* tile = cell.GridSpriteRenderer;
    engine::TextMesh* label = cell.NumberText;
    if (!tile || !label)
        return;
    int n = cell.Number;
    if (cell.GridStatus == 0 || n < 1) {
        tile->sprite = normal;
        tile->color = GlobalValue::InvisibleColor;
        label->color = GameController::CurrTextColor;
        label->text.clear();
    } else if (n <= 8) {
        tile->sprite = normal;
        tile->color = GlobalValue::GridSpriteColors[static_cast<size_t>(n - 1)];
        label->color = GameController::CurrTextColor;
        label->text = std::to_string(n);
    } else if (n == 9) {
        tile->sprite = nine;
        tile->color = {1, 1, 1, 1};
        label->color = GameController::NoNineColor;
        label->text = "9";
    } else {
        tile->sprite = bomb;
        tile->color = {1, 1, 1, 1};
        label->text.clear();
    }
}

}  // namespace

void ShowCellLook(HexagonGridType& cell) {
    Apply(cell, CellSprites::HexNormal, CellSprites::HexNoNine, CellSprites::HexNuclear);
}

void ShowCellLook(GridType& cell) {
    Apply(cell, CellSprites::RectNormal, CellSprites::RectNoNine, CellSprites::RectNuclear);
}
