// Where a dragged piece would land: per-line stacking, full lines, the board's lower limit, line bands.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "board/block.h"
#include "board/normal_grid_creater.h"
#include "support/game_fixture.h"

namespace {

// A plain value pair lets a whole landing be compared with one EXPECT_EQ on vectors, in the order
// the list returns it. That comparison needs the operator== and PrintTo below.
struct Placed {
    int x, y;  // landing cell
};

class Landing : public GameFixture {
  protected:
    // Launch has to come before StartMode, and the board is fetched last, so the reference belongs
    // to the mode just started.
    NormalGridCreater& Board(GameMode mode) {
        Launch();
        StartMode(mode);
        return *NormalGridCreater::instance();
    }

    // A hexagon piece of the given cells, scaled like a real piece, whose cell `anchor` sits at `world`.
    HexBlock MakeHexPiece(const std::vector<CustomPosition>& cells, size_t anchor, engine::Vec2 world) {
        engine::Node& piece = eng().scene().root().CreateChild("Piece");
        // Scaling comes before the anchor is measured: position() is the cell's place in the
        // world, so its offset already includes the scale when it is subtracted below.
        piece.SetLocalScale({GlobalValue::HexNormalSize, GlobalValue::HexNormalSize});
        BlockNumberMap numbers;
        int n = 1;
        for (const auto& c : cells) {
            engine::Node& child = piece.CreateChild("Cell");
            // One step in x also raises the cell by half a cell height (1.175 of 2.35), as
            // neighbouring hexagon lines are staggered. Cell {1, 0} sits at (2.05, 1.175), cell
            // {0, 1} at (0, 2.35).
            child.SetLocalPosition({float(c.x) * 2.05f, float(c.x) * 1.175f + float(c.y) * 2.35f, 0});
            // Numbers run from 1 in cell order, so the cell at index 2 carries 3. Tests use this
            // to tell which cell landed where.
            numbers[&child] = n++;
        }
        engine::Vec2 offset = piece.child(anchor)->position().xy();
        piece.SetLocalPosition({world.x - offset.x, world.y - offset.y, 0});
        return HexBlock(&piece, std::make_shared<std::vector<CustomPosition>>(cells), std::move(numbers), 1);
    }

    static std::vector<Placed> Cells(const std::vector<HexGridKVP>& list) {
        std::vector<Placed> out;
        for (const auto& kvp : list)
            out.push_back({kvp.HexGrid->CustomKey.x, kvp.HexGrid->CustomKey.y});
        return out;
    }

    // Occupies `count` cells going down from `fromY`: x 0, fromY 6, count 6 takes y 6 to 1. Just
    // the status and number are set, with no visuals.
    static void Fill(NormalGridCreater& grids, int x, int fromY, int count) {
        for (int y = fromY; y > fromY - count; --y) {
            HexagonGridType* cell = grids.HexCellAt(x, y);
            cell->GridStatus = 1;
            cell->Number = 3;
        }
    }
};

bool operator==(const Placed& a, const Placed& b) {
    return a.x == b.x && a.y == b.y;
}
// GoogleTest finds this by argument lookup, so a failed comparison prints (0,6) rather than raw
// bytes.
void PrintTo(const Placed& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ")";
}

// The three coordinates of a cell sum to 0. kI3 is one vertical run in a single line; kT3 has one
// cell in its left line and two in the next.
const std::vector<CustomPosition> kI3 = {{0, 0, 0}, {0, 1, -1}, {0, 2, -2}};
const std::vector<CustomPosition> kT3 = {{0, 1, -1}, {1, 0, -1}, {1, 1, -2}};

TEST_F(Landing, VerticalPieceOverAnEmptyLineTakesItsTopThreeCells) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexBlock piece = MakeHexPiece(kI3, 0, {grids.LinePosX[3], 0});
    auto result = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(result);
    EXPECT_EQ(Cells(*result), (std::vector<Placed>{{0, 6}, {0, 5}, {0, 4}}));
    // Highest piece cell first, carrying its own number and child index.
    EXPECT_EQ((*result)[0].Order, 2);
    EXPECT_EQ((*result)[0].Number, 3);
    for (const auto& kvp : *result)
        EXPECT_EQ(kvp.HexGrid->TempGridStatus, 1);
}

TEST_F(Landing, TurnedLessT3OverLinesZeroAndOne) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexBlock piece = MakeHexPiece(kT3, 0, {grids.LinePosX[3], 1});
    auto result = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(result);
    EXPECT_EQ(Cells(*result), (std::vector<Placed>{{1, 5}, {0, 6}, {1, 4}}));
}

TEST_F(Landing, ALineWithTooFewFreeCellsRefusesTheWholePiece) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexBlock piece = MakeHexPiece(kI3, 0, {grids.LinePosX[3], 0});
    // Takes y 6 to 1 and leaves exactly 0, -1 and -2 free, the least that a three-cell piece
    // needs.
    Fill(grids, 0, 6, 6);
    auto justFits = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(justFits);
    EXPECT_EQ(Cells(*justFits), (std::vector<Placed>{{0, 0}, {0, -1}, {0, -2}}));
    // With y 0 gone two free cells remain, and the result is empty rather than a partial landing.
    Fill(grids, 0, 0, 1);
    EXPECT_FALSE(grids.GetRelativeHexGridKVPList(piece, grids.LinePosX));
}

TEST_F(Landing, PartlyFilledLineStacksBelowTheOccupiedRun) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    // Line -3 starts at y 7, so four filled cells reach down to y 4 and the first free one is y 3.
    Fill(grids, -3, 7, 4);
    HexBlock piece = MakeHexPiece(kI3, 0, {grids.LinePosX[0], 0});
    auto result = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(result);
    EXPECT_EQ(Cells(*result), (std::vector<Placed>{{-3, 3}, {-3, 2}, {-3, 1}}));
}

TEST_F(Landing, PieceBelowTheBoardLimitLandsNowhere) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    // The single cell lies at the piece's origin, so the height given here is also the height of
    // the piece node.
    HexBlock piece = MakeHexPiece({{0, 0, 0}}, 0, {0, GridCreater::EffectiveY - 0.01f});
    EXPECT_FALSE(grids.GetRelativeHexGridKVPList(piece, grids.LinePosX));
    engine::Vec3 at = piece.BlockObj->localPosition();
    // The limit itself still counts as on the board: 0.01 below it is refused, exactly on it is
    // accepted.
    piece.BlockObj->SetLocalPosition({at.x, GridCreater::EffectiveY, at.z});
    EXPECT_TRUE(grids.GetRelativeHexGridKVPList(piece, grids.LinePosX));
}

TEST_F(Landing, EachPreviewClearsTheLastOnesReservations) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexBlock piece = MakeHexPiece(kI3, 0, {grids.LinePosX[3], 0});
    auto first = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    // Nothing was placed in between, so the same spot must give the same cells. If the first
    // preview's reservations counted as occupied, the piece would stack from y 3 instead.
    auto second = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Cells(*first), Cells(*second));
    piece.BlockObj->SetLocalPosition(piece.BlockObj->localPosition() +
                                     engine::Vec3(grids.LinePosX[4] - grids.LinePosX[3], 0));
    auto moved = grids.GetRelativeHexGridKVPList(piece, grids.LinePosX);
    ASSERT_TRUE(moved);
    EXPECT_EQ(grids.HexCellAt(0, 6)->TempGridStatus, 0);
    EXPECT_EQ(Cells(*moved), (std::vector<Placed>{{1, 5}, {1, 4}, {1, 3}}));
}

TEST_F(Landing, LineBandsMeetWithoutGapOrOverlap) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexBlock piece = MakeHexPiece({{0, 0, 0}}, 0, {0, 0});
    // Moves the piece to x and returns the line it hits, or 99, which no line uses, when it hits
    // none.
    auto lineOf = [&](float x) -> int {
        engine::Vec3 at = piece.BlockObj->localPosition();
        piece.BlockObj->SetLocalPosition({x, at.y, at.z});
        auto hits =
            grids.GetGridLinePositionList(*piece.BlockObj, grids.LinePosX, GridCreater::kHexHalfWidth);
        return hits ? (*hits)[0].LineIndex : 99;
    };
    // Seven lines have six inner boundaries. A band includes its left edge and excludes its right
    // one, so the edge after index i belongs to line i - 2, and the nearest float to its left to
    // line i - 3. For i = 0 that is -2 and -3. The -10 merely tells nextafter to step left.
    for (size_t i = 0; i + 1 < 7; ++i) {
        float edge = grids.LinePosX[i] + GridCreater::kHexHalfWidth;
        EXPECT_EQ(lineOf(edge), int(i) - 2) << "boundary after line " << i;
        EXPECT_EQ(lineOf(std::nextafter(edge, -10.0f)), int(i) - 3);
    }
    // The outer ends follow the same rule: the right edge of the last band is already off the
    // board, the left edge of the first is still on it.
    EXPECT_EQ(lineOf(grids.LinePosX[6] + GridCreater::kHexHalfWidth), 99);
    EXPECT_EQ(lineOf(grids.LinePosX[0] - GridCreater::kHexHalfWidth), -3);
    EXPECT_EQ(lineOf(std::nextafter(grids.LinePosX[0] - GridCreater::kHexHalfWidth, -10.0f)), 99);
}

TEST_F(Landing, PieceHalfOffTheBoardLandsNowhere) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    // Anchor 1 is cell {1, 0}, so two of the three cells hang 1.0 to the right of the last line's
    // centre while the third is one column further left. The lookup gives no list at all rather
    // than one for part of the piece.
    HexBlock piece = MakeHexPiece(kT3, 1, {grids.LinePosX[6] + 1.0f, 0});
    EXPECT_FALSE(grids.GetRelativeHexGridKVPList(piece, grids.LinePosX));
    EXPECT_FALSE(grids.GetGridLinePositionList(*piece.BlockObj, grids.LinePosX, GridCreater::kHexHalfWidth));
}

TEST_F(Landing, SquarePieceStacksFromTheTopOfItsLine) {
    NormalGridCreater& grids = Board(GameMode::Rectangle);
    engine::Node& obj = eng().scene().root().CreateChild("Piece");
    obj.SetLocalScale({GlobalValue::rectNormalSize, GlobalValue::rectNormalSize});
    BlockNumberMap numbers;
    for (int j = 0; j < 3; ++j) {
        engine::Node& child = obj.CreateChild("Cell");
        child.SetLocalPosition({0, 2.65f - float(j) * 2.65f, 0});
        numbers[&child] = j + 4;
    }
    obj.SetLocalPosition({grids.LinePosX[2] + 0.55f, 0, 0});  // inside the 0.6 half-width of line 2
    // Square lines count from 0, and GetID doubles as the index into GridList. With row 0 taken,
    // the piece starts at row 1.
    grids.GridList[size_t(GridType::GetID(2, 0))].GridStatus = 1;
    Block block({{1}, {1}, {1}}, 0, nullptr, &obj, 1, numbers);
    auto result = grids.GetRelativeGridKVPList(block, grids.LinePosX);
    ASSERT_TRUE(result);
    std::vector<int> ids;
    for (const auto& kvp : *result)
        ids.push_back(kvp.Grid->GridID);
    EXPECT_EQ(ids, (std::vector<int>{GridType::GetID(2, 1), GridType::GetID(2, 2), GridType::GetID(2, 3)}));
    EXPECT_EQ((*result)[0].Number, 4);
    // The children were created top first with 4, 5, 6, so Numbers reads from the top down.
    EXPECT_EQ(block.Numbers, (std::vector<int>{4, 5, 6}));
}

TEST_F(Landing, CellUnderAFingerHasInclusiveBounds) {
    NormalGridCreater& grids = Board(GameMode::Hexagon);
    HexagonGridType* cell = grids.HexCellAt(0, 2);  // on the centre line, so x is exactly 0
    engine::Vec2 p = cell->Position;
    float half = GridCreater::kHexHalfWidth;
    // Both sides are inclusive here, unlike the line bands, where the right edge belongs to the
    // next line. One float step beyond the half-width already misses.
    EXPECT_EQ(grids.GetHexGrid({half, p.y}), cell);
    EXPECT_EQ(grids.GetHexGrid({-half, p.y}), cell);
    EXPECT_EQ(grids.GetHexGrid({std::nextafter(half, 1.0f), p.y}), nullptr);
    EXPECT_EQ(grids.GetHexGrid({0, p.y + 0.5f}), cell);
    EXPECT_EQ(grids.GetHexGrid({20, 20}), nullptr);
}

TEST(ReOrderTrans, SortsChildIndicesByHeight) {
    engine::Node piece;
    for (float y : {3.0f, -1.0f, 2.0f, 0.5f})
        piece.CreateChild("c").SetLocalPosition({0, y, 0});
    std::vector<int> order;
    GridCreater::ReOrderTrans(piece, order);
    // Lowest child first: -1 is index 1, 0.5 is index 3, 2 is index 2 and 3 is index 0. Landing
    // lists run the other way, highest first.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));
}

}  // namespace
