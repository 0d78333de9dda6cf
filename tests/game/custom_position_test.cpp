// Cube coordinates, their turns and the square board's cell indices.
#include <gtest/gtest.h>

#include <vector>

#include "board/custom_position.h"
#include "board/grid_type.h"

namespace {

// Checks cube coordinates and the square board's cell indices as plain values, with no board or
// game running. The coordinate tests check rules such as the zero sum and the six-turn cycle over
// a shared set of 49 positions, and pin signs and directions with single worked values. The last
// test covers the square board's mapping between index and line and place.
std::vector<CustomPosition> AllSmallPositions() {
    std::vector<CustomPosition> out;
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            out.push_back(CustomPosition::CreateCustomPosition(x, y));
    return out;
}

TEST(CustomPosition, CreateKeepsTheCubeInvariant) {
    // z is derived as -x - y, here -2 + 3 = 1.
    EXPECT_EQ(CustomPosition::CreateCustomPosition(2, -3).z, 1);
    for (const auto& p : AllSmallPositions())
        EXPECT_EQ(p.x + p.y + p.z, 0) << p.ToString();
}

TEST(CustomPosition, CompareIsByValue) {
    CustomPosition a{1, 2, -3};
    CustomPosition b{1, 2, -3};
    EXPECT_TRUE(a.Compare(b));
    // Only z differs here, so Compare can't rely on x and y, although they fix z in a valid
    // position.
    EXPECT_FALSE(a.Compare({1, 2, -2}));
    EXPECT_FALSE(a.Compare({2, 1, -3}));
}

TEST(CustomPosition, ArithmeticLeavesOperandsAlone) {
    CustomPosition a{1, 2, -3};
    CustomPosition b{-2, 0, 2};
    EXPECT_EQ(a.Add(b), (CustomPosition{-1, 2, -1}));
    EXPECT_EQ(a.Subtract(b), (CustomPosition{3, 2, -5}));
    EXPECT_EQ(a.Scale(-2), (CustomPosition{-2, -4, 6}));
    // The operand is checked after all three calls, so a method that changed it in place would
    // fail here.
    EXPECT_EQ(a, (CustomPosition{1, 2, -3}));
    EXPECT_EQ(a.ToString(), "1,2,-3");
    EXPECT_EQ((CustomKey{-3, 7}).ToString(), "-3,7");
    EXPECT_EQ((ArrayIndex{2, 1} - ArrayIndex{1, 3}).ToString(), "1,-2");
}

TEST(CustomPosition, SixLeftTurnsAreTheIdentityAndLeftUndoesRight) {
    for (const auto& p : AllSmallPositions()) {
        CustomPosition q = p;
        for (int i = 0; i < 6; ++i) {
            q = q.RotateLeft();
            EXPECT_EQ(q.x + q.y + q.z, 0);
            // The origin is left out because every turn maps it to itself; any other position must
            // come back on the sixth turn and no sooner.
            if (i < 5 && !(p == CustomPosition{})) {
                EXPECT_FALSE(q == p) << "turned back early: " << p.ToString();
            }
        }
        EXPECT_EQ(q, p);
        EXPECT_EQ(p.RotateLeft().RotateRight(), p);
        EXPECT_EQ(p.RotateRight().RotateLeft(), p);
    }
}

TEST(CustomPosition, RotateLeftTurnsUpIntoRightUpClockwise) {
    // One left turn steps each direction to the next one clockwise: Up becomes RightUp, RightUp becomes
    // RightDown, and so on round the list.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CustomPosition::Direction(i).RotateLeft(), CustomPosition::Direction((i + 1) % 6)) << i;
    EXPECT_EQ((CustomPosition{0, 1, -1}).RotateLeft(), (CustomPosition{1, 0, -1}));
}

TEST(CustomPosition, NeighboursFollowTheDirectionTable) {
    CustomPosition p{1, -1, 0};
    // RotateDirection turns nothing: it adds the direction of that index. Entry 0 is (1, 0, -1),
    // giving (2, -1, -1), and entry 5 is Up, (0, 1, -1).
    EXPECT_EQ(p.RotateDirection(0), (CustomPosition{2, -1, -1}));
    EXPECT_EQ(p.RotateDirection(5), (CustomPosition{1, 0, -1}));
}

TEST(CustomPosition, HexDirFromIndexAndOutOfRange) {
    const HexDirection expected[] = {HexDirection::Right, HexDirection::RightUp,  HexDirection::LeftUp,
                                     HexDirection::Left,  HexDirection::LeftDown, HexDirection::RightDown};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CustomPosition::GetHexDir(i), expected[i]);
    // An index outside 0 to 5 falls back to Left instead of wrapping round; wrapping would make 6
    // Right.
    EXPECT_EQ(CustomPosition::GetHexDir(6), HexDirection::Left);
    EXPECT_EQ(CustomPosition::GetHexDir(-1), HexDirection::Left);
    // An unknown direction yields the origin, not the unturned position.
    EXPECT_EQ((CustomPosition{1, 2, -3}).GetHexDirCusPos(static_cast<HexDirection>(9)),
              (CustomPosition{0, 0, 0}));
}

TEST(CustomPosition, OrientationOfIndexIEqualsILeftTurns) {
    for (const auto& p : AllSmallPositions()) {
        CustomPosition turned = p;
        for (int i = 0; i < 6; ++i) {
            // Compared before turning, so index 0, Right, stands for the position as it is.
            EXPECT_EQ(p.GetHexDirCusPos(CustomPosition::GetHexDir(i)), turned) << p.ToString() << " i=" << i;
            turned = turned.RotateLeft();
        }
    }
    std::vector<CustomPosition> list = {{0, 0, 0}, {0, 1, -1}, {1, 1, -2}};
    // RightUp has index 1, so it must equal one left turn of the whole list.
    EXPECT_EQ(CustomPosition::RotateDirections(HexDirection::RightUp, list),
              CustomPosition::RotateLeft(list));
}

TEST(GridType, SquareIndicesRunDownEachLine) {
    EXPECT_EQ(GridType::GetID(0, 0), 0);
    EXPECT_EQ(GridType::GetID(6, 8), 62);
    // The row number is GetID's first argument, the line, and the column number the place within
    // it: 62 = 6 * 9 + 8.
    EXPECT_EQ(GridType::GetRowNum(62), 6);
    EXPECT_EQ(GridType::GetColumnNum(62), 8);
    EXPECT_EQ(GridType::GetID(1, 0), 9);
    // Seven lines of nine cells give 63 indices, and each must survive the way there and back.
    for (int id = 0; id < 63; ++id)
        EXPECT_EQ(GridType::GetID(GridType::GetRowNum(id), GridType::GetColumnNum(id)), id);
}

}  // namespace
