#include "board/cell_templates.h"

#include <cmath>

#include "engine/scene/sprite.h"

namespace {

constexpr float kSqrt3 = 1.7320508f;

engine::SpriteRenderer& AddSprite(engine::Node& n, const char* sprite, engine::Vec2 size, int order) {
    auto& s = n.Add<engine::SpriteRenderer>();
    s.sprite = sprite;
    s.size = size;
    s.sorting = {"Board", order};
    return s;
}

void AddLabel(engine::Node& cell, float size) {
    engine::Node& label = cell.CreateChild("Number");
    auto& text = label.Add<engine::TextMesh>();
    text.characterSize = size;
    text.sorting = {"Board", 4};
}

// A strip per side: a thin bar at `distance` from the centre along the side's outward normal.
void AddStrips(engine::Node& holder, const char* sprite, const float* normalsDeg, int count, float distance,
               engine::Vec2 size) {
    for (int i = 0; i < count; ++i) {
        engine::Node& strip = holder.CreateChild("Boundary" + std::to_string(i));
        float a = normalsDeg[i] * engine::kDegToRad;
        strip.localPosition = {std::cos(a) * distance, std::sin(a) * distance, 0};
        strip.localRotation = normalsDeg[i] - 90;
        AddSprite(strip, sprite, size, 2).visible = false;
    }
}

}  // namespace

std::unique_ptr<engine::Node> MakeHexCell() {
    // Flat-topped hexagons: neighbouring lines 2.05 apart, cells 2.35 apart within a line.
    auto cell = std::make_unique<engine::Node>("HexGrid");
    AddSprite(*cell, "hex_cell", {2.2f * 2 / kSqrt3, 2.2f}, 0);
    engine::Node& tile = cell->CreateChild("Tile");
    AddSprite(tile, "hex_tile", {2.06f * 2 / kSqrt3, 2.06f}, 1).color = {1, 1, 1, 0};
    AddLabel(*cell, 1.25f);
    cell->CreateChild("Shine");
    engine::Node& strips = cell->CreateChild("Boundarys");
    // Outward normals of the sides toward LeftDown, LeftUp, Up, RightUp, RightDown, Down.
    static constexpr float kNormals[6] = {210, 150, 90, 30, 330, 270};
    AddStrips(strips, "hex_boundary", kNormals, 6, 1.1f, {1.2f, 0.26f});
    engine::Node& close = cell->CreateChild("Close");
    AddSprite(close, "close", {0.9f, 0.9f}, 5);
    close.SetActive(false);
    return cell;
}

std::unique_ptr<engine::Node> MakeRectCell() {
    auto cell = std::make_unique<engine::Node>("RectGrid");
    AddSprite(*cell, "rect_cell", {2.5f, 2.5f}, 0);
    engine::Node& tile = cell->CreateChild("Tile");
    AddSprite(tile, "rect_tile", {2.32f, 2.32f}, 1).color = {1, 1, 1, 0};
    AddLabel(*cell, 1.35f);
    engine::Node& strips = cell->CreateChild("Boundarys");
    static constexpr float kNormals[4] = {180, 90, 0, 270};  // left, up, right, down
    AddStrips(strips, "rect_boundary", kNormals, 4, 1.24f, {1.9f, 0.28f});
    engine::Node& close = cell->CreateChild("Close");
    AddSprite(close, "close", {1.0f, 1.0f}, 5);
    close.SetActive(false);
    return cell;
}
