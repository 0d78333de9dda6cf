#include "board/cell_templates.h"

#include <cmath>
#include <utility>

#include "engine/scene/sprite.h"

namespace {

constexpr float kSqrt3 = 1.7320508f;

// Board cells draw on "Board"; piece cells on "Piece", above the board while dragged over it.
constexpr const char* kBoard = "Board";
constexpr const char* kPiece = "Piece";

// Tile sizes: a piece cell at the piece's scale is exactly as large as a board tile.
constexpr engine::Vec2 kHexTileSize{2.06f * 2 / kSqrt3, 2.06f};
constexpr engine::Vec2 kRectTileSize{2.32f, 2.32f};
constexpr float kHexLabelSize = 1.25f;
constexpr float kRectLabelSize = 1.35f;

// Outward normals of the hexagon sides toward LeftDown, LeftUp, Up, RightUp, RightDown, Down.
constexpr float kHexNormals[6] = {210, 150, 90, 30, 330, 270};
constexpr float kRectNormals[4] = {180, 90, 0, 270};  // left, up, right, down

engine::SpriteRenderer& AddSprite(engine::Node& n, const char* sprite, engine::Vec2 size,
                                  engine::Sorting sorting) {
    auto& s = n.Add<engine::SpriteRenderer>();
    s.sprite = sprite;
    s.size = size;
    s.sorting = std::move(sorting);
    return s;
}

void AddLabel(engine::Node& cell, float size, engine::Sorting sorting) {
    engine::Node& label = cell.CreateChild("Number");
    auto& text = label.Add<engine::TextMesh>();
    text.characterSize = size;
    text.sorting = std::move(sorting);
}

// A strip per side: a thin bar at `distance` from the centre along the side's outward normal.
void AddStrips(engine::Node& holder, const char* sprite, const float* normalsDeg, int count, float distance,
               engine::Vec2 size, engine::Sorting sorting) {
    for (int i = 0; i < count; ++i) {
        engine::Node& strip = holder.CreateChild("Boundary" + std::to_string(i));
        float a = normalsDeg[i] * engine::kDegToRad;
        strip.SetLocalPosition({std::cos(a) * distance, std::sin(a) * distance, 0});
        strip.SetLocalRotation(normalsDeg[i] - 90);
        AddSprite(strip, sprite, size, sorting).visible = false;
    }
}

}  // namespace

std::unique_ptr<engine::Node> MakeHexCell() {
    // Flat-topped hexagons: neighbouring lines 2.05 apart, cells 2.35 apart within a line.
    auto cell = std::make_unique<engine::Node>("HexGrid");
    AddSprite(*cell, "hex_cell", {2.2f * 2 / kSqrt3, 2.2f}, {kBoard, 0});
    engine::Node& tile = cell->CreateChild("Tile");
    AddSprite(tile, "hex_tile", kHexTileSize, {kBoard, 1}).color = {1, 1, 1, 0};
    AddLabel(*cell, kHexLabelSize, {kBoard, 4});
    cell->CreateChild("Shine");
    engine::Node& strips = cell->CreateChild("Boundarys");
    AddStrips(strips, "hex_boundary", kHexNormals, 6, 1.1f, {1.2f, 0.26f}, {kBoard, 2});
    engine::Node& close = cell->CreateChild("Close");
    AddSprite(close, "close", {0.9f, 0.9f}, {kBoard, 5});
    close.SetActive(false);
    return cell;
}

std::unique_ptr<engine::Node> MakeRectCell() {
    auto cell = std::make_unique<engine::Node>("RectGrid");
    AddSprite(*cell, "rect_cell", {2.5f, 2.5f}, {kBoard, 0});
    engine::Node& tile = cell->CreateChild("Tile");
    AddSprite(tile, "rect_tile", kRectTileSize, {kBoard, 1}).color = {1, 1, 1, 0};
    AddLabel(*cell, kRectLabelSize, {kBoard, 4});
    engine::Node& strips = cell->CreateChild("Boundarys");
    AddStrips(strips, "rect_boundary", kRectNormals, 4, 1.24f, {1.9f, 0.28f}, {kBoard, 2});
    engine::Node& close = cell->CreateChild("Close");
    AddSprite(close, "close", {1.0f, 1.0f}, {kBoard, 5});
    close.SetActive(false);
    return cell;
}

std::unique_ptr<engine::Node> MakeHexPieceCell() {
    auto cell = std::make_unique<engine::Node>("HexBlock");
    AddSprite(*cell, "hex_tile", kHexTileSize, {kPiece, 0});
    AddLabel(*cell, kHexLabelSize, {kPiece, 2});
    cell->CreateChild("Shine");
    engine::Node& strips = cell->CreateChild("Boundarys");
    AddStrips(strips, "hex_boundary", kHexNormals, 6, 1.1f, {1.2f, 0.26f}, {kPiece, 1});
    return cell;
}

std::unique_ptr<engine::Node> MakeRectPieceCell() {
    auto cell = std::make_unique<engine::Node>("RectBlock");
    AddSprite(*cell, "rect_tile", kRectTileSize, {kPiece, 0});
    AddLabel(*cell, kRectLabelSize, {kPiece, 2});
    engine::Node& strips = cell->CreateChild("Boundarys");
    AddStrips(strips, "rect_boundary", kRectNormals, 4, 1.24f, {1.9f, 0.28f}, {kPiece, 1});
    return cell;
}
