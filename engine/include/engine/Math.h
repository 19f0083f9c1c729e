/*
 * Plain value types for points, offsets and rotations. A Quaternion turns a Vector3 through `q *
 * v` and joins another through `a * b`, where b's turn applies first. Nothing here normalises, so
 * rotations keep lengths only while their quaternions have length 1.
 */
#pragma once
// Small 3D maths: vectors and rotations, 32-bit floats as the game uses them.

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    // Needs no square root, so it suits comparing lengths against a squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    // Exact comparison of each component: rounding makes nearly equal results differ, and a NaN
    // never matches.
    friend bool operator==(const Vector3&, const Vector3&) = default;

    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// Rotation of `degrees` about a unit `axis`.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // Dividing by 360 both converts to radians and halves the angle: 90 degrees about z gives
        // (0, 0, 0.707, 0.707).
        const float half = degrees * 3.14159265358979f / 360.0f;
        const float s = std::sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    // The conjugate, which undoes the rotation only at unit length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }

    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w(u x v) + 2(u x (u x v)), u = (x, y, z)
        const Vector3 u{q.x, q.y, q.z};
        // t is 2(u x v), shared by both terms below. For that quarter turn and v = (1, 0, 0), t is
        // (0, 1.414, 0) and the result (0, 1, 0).
        const Vector3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z),
                        2 * (u.x * v.y - u.y * v.x)};
        return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y),
                v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
                v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
    }
    // q and -q compare unequal, though they turn vectors alike.
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine
