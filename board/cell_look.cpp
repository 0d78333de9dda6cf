/*
 * Turns a number into the sprite, colours and text of a tile and its label. Each ShowCellLook
 * overload hands its board's sprite names to Apply, which reads the cell's status and number and
 * writes only to its renderer and label. ShowFlyingCopy does the same for a bare node. Both paths
 * do nothing when the renderer or label is absent.
 */
#include "board/cell_look.h"

#include <algorithm>
#include <string>

#include "board/global_value.h"

namespace {

template <class Cell>
void Apply(Cell& cell, const char* normal, const char* nine, const char* bomb) {
    engine::SpriteRenderer* tile = cell.GridSpriteRenderer;
    engine::TextMesh* label = cell.NumberText;
    if (!tile || !label)
        return;
    int n = cell.Number;
    // Status 0 wins over the number: a cell with status 0 and number 5 is drawn empty.
    if (cell.GridStatus == 0 || n < 1) {
        tile->sprite = normal;
        tile->color = GlobalValue::InvisibleColor;
        label->color = GlobalValue::CurrTextColor;
        label->text.clear();
    } else if (n <= 8) {
        tile->sprite = normal;
        tile->color = GlobalValue::GridSpriteColors[static_cast<size_t>(n - 1)];
        label->color = GlobalValue::CurrTextColor;
        label->text = std::to_string(n);
    } else if (n == 9) {
        tile->sprite = nine;
        tile->color = {1, 1, 1, 1};
        label->color = GlobalValue::NoNineColor;
        label->text = "9";
    } else {
        // Reached by 10 and anything above; the label colour can stay as it was because the text
        // is emptied.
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

void ShowFlyingCopy(engine::Node& copy, int number, bool hexagon, bool withText) {
    auto* tile = copy.Get<engine::SpriteRenderer>();
    engine::Node* labelNode = copy.child(0);
    auto* label = labelNode ? labelNode->Get<engine::TextMesh>() : nullptr;
    if (!tile || !label)
        return;
    bool nine = number == 9;
    tile->sprite = nine ? (hexagon ? CellSprites::HexNoNine : CellSprites::RectNoNine)
                        : (hexagon ? CellSprites::HexNormal : CellSprites::RectNormal);
    // The clamp keeps the index in 0..7: 12 takes the colour of 8, though its text would still
    // read 12.
    tile->color = nine ? engine::Color{1, 1, 1, 1}
                       : GlobalValue::GridSpriteColors[static_cast<size_t>(std::clamp(number, 1, 8) - 1)];
    label->color = nine ? GlobalValue::NoNineColor : GlobalValue::CurrTextColor;
    label->text = withText ? std::to_string(number) : std::string();
}
