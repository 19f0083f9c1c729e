#pragma once
// Small 3D maths: vectors and rotations, 32-bit floats as the game uses them.

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
/// Multiplies an angle in degrees into radians.
inline constexpr float kDegreesToRadians = kPi / 180.0f;

struct Vector2 {
    float x = 0, y = 0;

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vector2 operator*(float s, Vector2 a) { return a * s; }
    friend bool operator==(const Vector2&, const Vector2&) = default;

    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// No component is infinite or not a number.
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    friend bool operator==(const Vector3&, const Vector3&) = default;

    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

    /// Moves `current` towards `target` as a critically damped spring that takes about
    /// `smoothTime` seconds, never faster than `maxSpeed` and never past the target;
    /// `currentVelocity` keeps the spring's state from one call to the next.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    /// The same over the frame's game time.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime,
                              float maxSpeed = std::numeric_limits<float>::infinity());
};

/// Four floats, as a material's vector property holds them.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    /// No component is infinite or not a number.
    bool isFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
    }

    /// Rotation of `degrees` about a unit `axis`.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float half = degrees * kPi / 360.0f;
        const float s = std::sin(half);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    /// The rotation by `degrees` about z, then x, then y: how angles are given in scene data.
    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, {1, 0, 0}) *
               AngleAxis(degrees.z, Vector3::forward());
    }
    /// The angles that Euler turns back into this rotation, each from 0 up to 360.
    Vector3 eulerAngles() const;

    Quaternion inverse() const { return {-x, -y, -z, w}; }

    /// The rotation that turns the forward axis (z) to `forward`, with `up` as near the up
    /// axis as it goes; identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        const Vector3 f = forward.normalized();
        if (f == Vector3::zero())
            return identity();
        Vector3 r = Vector3::Cross(up, f).normalized();
        if (r == Vector3::zero())
            r = Vector3::Cross(Vector3{1, 0, 0}, f).normalized();
        const Vector3 u = Vector3::Cross(f, r);
        // Rotation matrix with columns r, u, f to a quaternion.
        const float trace = r.x + u.y + f.z;
        Quaternion q;
        if (trace > 0) {
            const float s = std::sqrt(trace + 1.0f) * 2;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q;
    }

    /// The shortest rotation that turns the direction `from` onto `to`; identity when either is
    /// zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to) {
        const Vector3 a = from.normalized();
        const Vector3 b = to.normalized();
        if (a == Vector3::zero() || b == Vector3::zero())
            return identity();
        const float d = Vector3::Dot(a, b);
        if (d < -0.999999f) {
            // Opposite directions: half a turn about any axis across them.
            Vector3 axis = Vector3::Cross({1, 0, 0}, a);
            if (axis.sqrMagnitude() < 1e-6f)
                axis = Vector3::Cross({0, 1, 0}, a);
            return AngleAxis(180, axis.normalized());
        }
        const Vector3 c = Vector3::Cross(a, b);
        return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
    }

    /// The rotation a fraction `t` (clamped to 0 .. 1) of the way from `a` to `b`, along the
    /// shorter arc at an even angular speed.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        if (cosine < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            cosine = -cosine;
        }
        float wa = 1 - t, wb = t;
        if (cosine < 0.9995f) {
            const float angle = std::acos(cosine);
            const float s = std::sin(angle);
            wa = std::sin((1 - t) * angle) / s;
            wb = std::sin(t * angle) / s;
        }
        return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                          wa * a.w + wb * b.w}
            .normalized();
    }

    Quaternion normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }

    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w(u x v) + 2(u x (u x v)), u = (x, y, z)
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z),
                        2 * (u.x * v.y - u.y * v.x)};
        return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y),
                v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
                v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
    }
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

inline Vector3 Quaternion::eulerAngles() const {
    // Worked in doubles: straight up or down, floats lose the angle about x.
    constexpr double kDegrees = 180 / std::numbers::pi;
    auto wrap = [](double degrees) {
        const double wrapped = std::fmod(degrees, 360.0);
        return static_cast<float>(wrapped < 0 ? wrapped + 360.0 : wrapped);
    };
    const double qx = x, qy = y, qz = z, qw = w;
    // Entries of the rotation matrix Ry * Rx * Rz that the angles are read from.
    const double m02 = 2 * (qx * qz + qw * qy);
    const double m22 = 1 - 2 * (qx * qx + qy * qy);
    const double m12 = 2 * (qy * qz - qw * qx);
    const double cosX = std::hypot(m02, m22);
    const double angleX = std::atan2(-m12, cosX);
    if (cosX < 1e-6) {
        // Straight up or down: z and y turn about the same axis, so z is taken as 0.
        const double m00 = 1 - 2 * (qy * qy + qz * qz);
        const double m20 = 2 * (qx * qz - qw * qy);
        return {wrap(angleX * kDegrees), wrap(std::atan2(-m20, m00) * kDegrees), 0};
    }
    const double m10 = 2 * (qx * qy + qw * qz);
    const double m11 = 1 - 2 * (qx * qx + qz * qz);
    return {wrap(angleX * kDegrees), wrap(std::atan2(m02, m22) * kDegrees),
            wrap(std::atan2(m10, m11) * kDegrees)};
}

/// A half-line: an origin and a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// An infinite plane: a unit normal and an offset; a point p lies on it when
/// Dot(normal, p) + distance is 0, so a floor at height h facing up has distance -h.
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0;

    Plane() = default;
    /// The plane through `inPoint` facing `inNormal`.
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// How far along the ray it meets the plane, when it does so in front of its origin; nothing
    /// for a ray (nearly) parallel to the plane, one pointing away or one starting on it.
    std::optional<float> Raycast(const Ray& ray) const {
        const float along = Vector3::Dot(ray.direction, normal);
        if (std::fabs(along) < 1e-6f)
            return std::nullopt;
        const float enter = -GetDistanceToPoint(ray.origin) / along;
        if (!(enter > 0))
            return std::nullopt;
        return enter;
    }
};

/// An axis-aligned rectangle: its lower corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Mathf {
    /// The smallest positive float (a denormal).
    static constexpr float Epsilon = 1.40129846e-45f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Moves `current` towards `target` as a critically damped spring that takes about
    /// `smoothTime` seconds, never faster than `maxSpeed` and never past the target;
    /// `currentVelocity` keeps the spring's state from one call to the next. A frame time of 0
    /// leaves everything as it is.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// The same over the frame's game time.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
};

}  // namespace engine
