// Small value types shared by the whole engine: vectors, colours and 2-D affine transforms.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    // Compares the floats exactly, with no tolerance, so two points reached by different
    // arithmetic may differ.
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3(Vec2 v) : x(v.x), y(v.y) {}  // NOLINT: a 2-D point is a 3-D point at depth 0
    Vec2 xy() const { return {x, y}; }

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

// Linear RGBA in 0..1, as the game's colour tables expect.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(Color p, Color q) = default;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies channel by channel, alpha included: white leaves a colour unchanged, and two
    // alphas of 0.5 give 0.25.
    friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

// None of the Lerp overloads clamps t, so values outside 0..1 run past the ends: from 10 to 20 at
// t = 1.5 gives 25.
inline Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
inline Vec3 Lerp(Vec3 p, Vec3 q, float t) {
    return p + (q - p) * t;
}
inline Vec2 Lerp(Vec2 p, Vec2 q, float t) {
    return p + (q - p) * t;
}
inline float Lerp(float p, float q, float t) {
    return p + (q - p) * t;
}

// Multiply degrees by this to get radians, divide radians by it to get degrees.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Maps local to parent space: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates counter-clockwise (with y up), then translates. With translation
    // (10, 0), 90 degrees and scale (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then
    // (10, 2).
    static Affine Compose(Vec2 translation, float rotationDeg, Vec2 scale) {
        float cs = std::cos(rotationDeg * kDegToRad);
        float sn = std::sin(rotationDeg * kDegToRad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    // The right-hand transform applies first, so a parent's goes on the left. With m moving by (5,
    // 0) and n doubling, m * n takes (1, 0) to (7, 0), while n * m takes it to (12, 0).
    friend Affine operator*(const Affine& m, const Affine& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine Inverse() const {
        float det = a * d - b * c;
        // A transform with an axis scaled to zero has no inverse; the caller gets the identity and
        // no other sign of it.
        if (det == 0)
            return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one put through the inverted 2x2 part and negated:
        // doubling with tx = 10 inverts to halving with tx = -5.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Reads the angle of the transformed x axis, so a negative x scale shows up as an extra half
    // turn.
    float RotationDeg() const { return std::atan2(b, a) / kDegToRad; }
    // These are column lengths and never negative, so a mirrored transform loses its sign here.
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace engine
