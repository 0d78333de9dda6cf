/*
 * Turns hexagon cells about the origin and formats coordinates as text. A turn only reorders the
 * three coordinates and may negate them all, so a sum of zero stays zero. GetHexDir maps a step
 * index to an orientation, which RotateDirections applies to a whole list. The list functions keep
 * the input's order, so numbers paired with cells by position still match.
 */
#include "board/custom_position.h"

#include <fmt/format.h>

// Each entry is the previous one after RotateLeft, wrapping at the end, so a higher index means
// further clockwise.
const std::array<CustomPosition, 6> CustomPosition::directions = {{
    {1, 0, -1},
    {1, -1, 0},
    {0, -1, 1},
    {-1, 0, 1},
    {-1, 1, 0},
    {0, 1, -1},
}};

std::vector<CustomPosition> CustomPosition::RotateLeft(const std::vector<CustomPosition>& list) {
    std::vector<CustomPosition> out;
    out.reserve(list.size());
    for (const auto& p : list)
        out.push_back(p.RotateLeft());
    return out;
}

std::vector<CustomPosition> CustomPosition::RotateRight(const std::vector<CustomPosition>& list) {
    std::vector<CustomPosition> out;
    out.reserve(list.size());
    for (const auto& p : list)
        out.push_back(p.RotateRight());
    return out;
}

// Index i means i clockwise steps of 60° from Right. The enum's values run in another order (Right
// is 1), so a cast cannot replace the switch. An index outside 0..5 gives Left.
HexDirection CustomPosition::GetHexDir(int i) {
    switch (i) {
        case 0:
            return HexDirection::Right;
        case 1:
            return HexDirection::RightUp;
        case 2:
            return HexDirection::LeftUp;
        case 3:
            return HexDirection::Left;
        case 4:
            return HexDirection::LeftDown;
        case 5:
            return HexDirection::RightDown;
        default:
            return HexDirection::Left;
    }
}

// Equals RotateLeft applied as many times as GetHexDir's index: LeftUp is two turns and takes {1,
// 0, -1} to {0, -1, 1}.
CustomPosition CustomPosition::GetHexDirCusPos(HexDirection dir) const {
    switch (dir) {
        case HexDirection::Right:
            return {x, y, z};
        case HexDirection::RightUp:
            return {-z, -x, -y};
        case HexDirection::LeftUp:
            return {y, z, x};
        case HexDirection::Left:
            return {-x, -y, -z};
        case HexDirection::LeftDown:
            return {z, x, y};
        case HexDirection::RightDown:
            return {-y, -z, -x};
    }
    return {0, 0, 0};
}

std::vector<CustomPosition> CustomPosition::RotateDirections(HexDirection dir,
                                                             const std::vector<CustomPosition>& list) {
    std::vector<CustomPosition> out;
    out.reserve(list.size());
    for (const auto& p : list)
        out.push_back(p.GetHexDirCusPos(dir));
    return out;
}

std::string CustomPosition::ToString() const {
    return fmt::format("{},{},{}", x, y, z);
}
std::string CustomKey::ToString() const {
    return fmt::format("{},{}", x, y);
}
std::string ArrayIndex::ToString() const {
    return fmt::format("{},{}", x, y);
}
