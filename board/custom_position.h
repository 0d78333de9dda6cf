// Coordinates of both boards: hexagon cube positions, dictionary keys, shape-matrix indices, directions.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// Orientation of a hexagon piece, reached by turning it in 60° steps.
enum class HexDirection { Left = 0, Right = 1, LeftUp = 2, LeftDown = 3, RightUp = 4, RightDown = 5 };

// Neighbour directions on the hexagon board; also the index of a cell's boundary strips.
enum class BoundaryDirection { LeftDown = 0, LeftUp = 1, Up = 2, RightUp = 3, RightDown = 4, Down = 5 };

// Cube coordinate (x, y, z) with x + y + z = 0 for every board and shape position. Operations never
// change their operand.
struct CustomPosition {
    int x = 0;
    int y = 0;
    int z = 0;

    // The six unit steps, clockwise: RightUp, RightDown, Down, LeftDown, LeftUp, Up.
    static const std::array<CustomPosition, 6> directions;

    static CustomPosition CreateCustomPosition(int x, int y) { return {x, y, -x - y}; }
    CustomPosition Add(const CustomPosition& b) const { return {x + b.x, y + b.y, z + b.z}; }
    CustomPosition Subtract(const CustomPosition& b) const { return {x - b.x, y - b.y, z - b.z}; }
    CustomPosition Scale(int k) const { return {x * k, y * k, z * k}; }
    bool Compare(const CustomPosition& p) const { return x == p.x && y == p.y && z == p.z; }
    // Turned 60° clockwise on screen: Up becomes RightUp.
    CustomPosition RotateLeft() const { return {-z, -x, -y}; }
    // Turned 60° counter-clockwise.
    CustomPosition RotateRight() const { return {-y, -z, -x}; }
    static std::vector<CustomPosition> RotateLeft(const std::vector<CustomPosition>& list);
    static std::vector<CustomPosition> RotateRight(const std::vector<CustomPosition>& list);
    static CustomPosition Direction(int i) { return directions[static_cast<size_t>(i)]; }
    CustomPosition RotateDirection(int i) const { return Add(Direction(i)); }
    static HexDirection GetHexDir(int i);
    CustomPosition GetHexDirCusPos(HexDirection dir) const;
    static std::vector<CustomPosition> RotateDirections(HexDirection dir,
                                                        const std::vector<CustomPosition>& list);
    std::string ToString() const;

    friend bool operator==(const CustomPosition&, const CustomPosition&) = default;
};

// (x, y) of a hexagon cell: the key of the board dictionary.
struct CustomKey {
    int x = 0;
    int y = 0;
    std::string ToString() const;
    friend bool operator==(const CustomKey&, const CustomKey&) = default;
};

template <>
struct std::hash<CustomKey> {
    size_t operator()(const CustomKey& k) const noexcept {
        return std::hash<long long>()((static_cast<long long>(k.x) << 32) ^ static_cast<unsigned>(k.y));
    }
};

// Index into a square piece's shape matrix: x the column, y the row.
struct ArrayIndex {
    int x = 0;
    int y = 0;
    friend ArrayIndex operator+(ArrayIndex a, ArrayIndex b) { return {a.x + b.x, a.y + b.y}; }
    friend ArrayIndex operator-(ArrayIndex a, ArrayIndex b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(const ArrayIndex&, const ArrayIndex&) = default;
    std::string ToString() const;
};
