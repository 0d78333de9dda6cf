#include "board/fly_templates.h"

#include "board/cell_look.h"
#include "engine/scene/sprite.h"

namespace {

// Drawn on their own layer, above the board, so a copy never slips under the cell it crosses.
std::unique_ptr<engine::Node> MakeCopy(const char* sprite, engine::Vec2 size, float labelSize) {
    auto copy = std::make_unique<engine::Node>("FlyCopy");
    auto& tile = copy->Add<engine::SpriteRenderer>();
    tile.sprite = sprite;
    tile.size = size;
    tile.sorting = {"Flying", 0};
    auto& label = copy->CreateChild("Number").Add<engine::TextMesh>();
    label.characterSize = labelSize;
    label.sorting = {"Flying", 1};
    return copy;
}

}  // namespace

std::unique_ptr<engine::Node> MakeHexFlyCopy() {
    return MakeCopy(CellSprites::HexNormal, {2.06f * 2 / 1.7320508f, 2.06f}, 1.25f);
}

std::unique_ptr<engine::Node> MakeRectFlyCopy() {
    return MakeCopy(CellSprites::RectNormal, {2.32f, 2.32f}, 1.35f);
}
