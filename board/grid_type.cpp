/*
 * Fills a cell record from its scene object by taking the parts at fixed child positions, so
 * reordering a template's children breaks the records. A missing part leaves its pointer null. A
 * null object leaves the defaults, except that a square cell has its GridStatus by then.
 */
#include "board/grid_type.h"

namespace {

template <size_t N>
void FindBoundaries(engine::Node* holder, std::array<engine::SpriteRenderer*, N>& out) {
    if (!holder)
        return;
    // Strip i goes to entry i, so the holder's child order decides which direction an entry stands
    // for.
    for (size_t i = 0; i < N; ++i)
        if (engine::Node* strip = holder->child(i))
            out[i] = strip->Get<engine::SpriteRenderer>();
}

}  // namespace

GridType::GridType(engine::Node* grid, int gridid, int gridStatus, int number) : GridStatus(gridStatus) {
    if (!grid)
        return;
    _Grid = grid;
    Number = number;
    GridID = gridid;
    // The square cell is located by its root object, the hexagon cell by its tile.
    Position = grid->position().xy();
    SubTransform = grid->child(0);
    if (SubTransform)
        GridSpriteRenderer = SubTransform->Get<engine::SpriteRenderer>();
    if (engine::Node* label = grid->child(1))
        NumberText = label->Get<engine::TextMesh>();
    FindBoundaries(grid->child(2), BoundaryRenderers);
    CloseTransform = grid->child(3);
}

HexagonGridType::HexagonGridType(engine::Vec2 virtualPos, engine::Node* grid, int gridid, int number,
                                 int gridStatus, ::CustomPosition position) {
    if (!grid)
        return;
    CustomKey = {position.x, position.y};
    VirtualPos = virtualPos;
    GridStatus = gridStatus;
    _Grid = grid;
    Number = number;
    GridID = gridid;
    CustomPosition = position;
    SubTransform = grid->child(0);
    if (SubTransform) {
        GridSpriteRenderer = SubTransform->Get<engine::SpriteRenderer>();
        Position = SubTransform->position().xy();
    }
    if (engine::Node* label = grid->child(1))
        NumberText = label->Get<engine::TextMesh>();
    FindBoundaries(grid->child(3), BoundaryRenderers);
    CloseTransform = grid->child(4);
}
