#pragma once
// Physics as game code uses it so far: bodies with a velocity, colliders with a trigger flag,
// layers and masks, and trigger entry and exit callbacks. Nothing moves by itself headless:
// trigger contacts are raised by Physics::EnterTrigger and ExitTrigger (the scenario runner's
// `touch` step), and delivered in the frame's physics step.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

class Rigidbody : public Component {
public:
    Vector3 velocity() const { return m_Velocity; }
    void set_velocity(Vector3 v) { m_Velocity = v; }

private:
    Vector3 m_Velocity{};
};

class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{};
    /// The point of this collider closest to `position` (the position itself when inside).
    virtual Vector3 ClosestPoint(Vector3 position) const;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Vector3 ClosestPoint(Vector3 position) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    Vector3 ClosestPoint(Vector3 position) const override;
};

/// Axis-aligned in its object's frame; rotation is not taken into account.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    Vector3 ClosestPoint(Vector3 position) const override;
};

/// Heights over a square patch of ground: `heightmapResolution` rows (along z) of as many
/// samples (along x), each 0..1 of `size.y`, spanning `size.x` by `size.z` from the object's
/// position.
struct TerrainData {
    int heightmapResolution = 0;
    Vector3 size{};
    std::vector<float> heights;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

/// A collision as one side sees it: the other collider and the contact points.
struct Collision {
    Collider* collider;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    GameObject& gameObject() const { return collider->gameObject(); }
};

/// Layer numbers by name: "Default" 0, "UI" 5, "CharacterSelectionUI" 8, "Water" 20.
struct LayerMask {
    int value = 0;
    static int NameToLayer(std::string_view name);
    static int GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }
};

struct Physics {
    /// `other` enters the trigger `trigger`: both objects' components hear of it in the next
    /// physics step, through OnTriggerEnter.
    static void EnterTrigger(Collider& trigger, Collider& other);
    static void ExitTrigger(Collider& trigger, Collider& other);
    /// `a` and `b` begin to touch at `contacts`: both objects' components hear of it in the next
    /// physics step, through OnCollisionEnter.
    static void Collide(Collider& a, Collider& b, std::vector<ContactPoint> contacts = {},
                        Vector3 relativeVelocity = {});
};

}  // namespace engine
