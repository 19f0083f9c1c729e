/*
 * Does hex-grid arithmetic on immutable-style values: each operation returns a new point. Nearly
 * all results pass through the two-argument constructor, which derives z again, so formulas need
 * to supply only x and y. Turns and reflections just swap and negate coordinates, which keeps them
 * exact in integers.
 */
#pragma once
// A coordinate of a hexagonal grid in cube form: z = x + y always holds.

#include <cstdint>
#include <string>

namespace Core::Utilities {

struct HexPoint {
    int x = 0;
    int y = 0;
    int z = 0;

    HexPoint() = default;
    HexPoint(int x, int y) : x(x), y(y), z(x + y) {}

    // Solves z = x + y for the missing coordinate: x = 2 and z = 5 give y = 3.
    static HexPoint FromXZ(int x, int z) { return {x, z - x}; }
    static HexPoint FromYZ(int y, int z) { return {z - y, y}; }

    int magnitude() const;

    // Comparing z would add nothing, since equal x and y imply equal z.
    bool Equals(const HexPoint& other) const { return x == other.x && y == other.y; }
    friend bool operator==(const HexPoint& a, const HexPoint& b) { return a.Equals(b); }
    int GetHashCode() const;
    std::string ToString() const;

    // Rotations about the origin, or about `origin`.
    static HexPoint RotateLeft(HexPoint p) { return {-p.y, p.z}; }
    // Undoes RotateLeft, a sixth of a turn: left takes (1, 0) to (0, 1), and right takes it back.
    static HexPoint RotateRight(HexPoint p) { return {p.z, -p.x}; }
    // The same as two RotateLeft steps, written out directly.
    static HexPoint RotateLeft120(HexPoint p) { return {-p.z, p.x}; }
    static HexPoint RotateRight120(HexPoint p) { return {p.y, -p.z}; }
    static HexPoint Rotate180(HexPoint p) { return {-p.x, -p.y}; }
    // Shifts the centre to zero, turns, then shifts back: (3, 1) about (2, 1) becomes (1, 0), then
    // (0, 1), then (2, 2).
    static HexPoint RotateLeft(HexPoint p, HexPoint origin) {
        return RotateLeft(p - origin) + origin;
    }
    static HexPoint RotateRight(HexPoint p, HexPoint origin) {
        return RotateRight(p - origin) + origin;
    }
    static HexPoint RotateLeft120(HexPoint p, HexPoint origin) {
        return RotateLeft120(p - origin) + origin;
    }
    static HexPoint RotateRight120(HexPoint p, HexPoint origin) {
        return RotateRight120(p - origin) + origin;
    }
    static HexPoint Rotate180(HexPoint p, HexPoint origin) {
        return Rotate180(p - origin) + origin;
    }

    // Reflections across the axes through the origin, or across a line.
    static HexPoint ReflectX(HexPoint p) { return {p.z, -p.y}; }
    static HexPoint ReflectY(HexPoint p) { return {-p.x, p.z}; }
    static HexPoint ReflectZ(HexPoint p) { return {-p.y, -p.x}; }
    // Points with y = y0 stay put, and a second call restores the input: with y0 = 2, (1, 3) goes
    // to (2, 1) and back.
    static HexPoint ReflectX(HexPoint p, int y0) { return {p.z - y0, 2 * y0 - p.y}; }
    static HexPoint ReflectY(HexPoint p, int x0) { return {2 * x0 - p.x, p.z - x0}; }
    static HexPoint ReflectZ(HexPoint p, int z0) { return {z0 - p.y, z0 - p.x}; }

    friend HexPoint operator+(HexPoint a, HexPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend HexPoint operator-(HexPoint a, HexPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend HexPoint operator*(HexPoint a, int s) { return {a.x * s, a.y * s}; }
    friend HexPoint operator*(int s, HexPoint a) { return a * s; }
    // Negating all three fields keeps the invariant, as -z = -x + -y.
    friend HexPoint operator-(HexPoint a) {
        HexPoint r;
        r.x = -a.x;
        r.y = -a.y;
        r.z = -a.z;
        return r;
    }
};

}  // namespace Core::Utilities
