#pragma once
// Collision detection and rigid bodies, on one collision world per engine.
//
// - A collider without an enabled Rigidbody on its object or above it is static. Pairs of two
//   static colliders are never tested.
// - The physics step runs after each fixed step, and only then (no fixed step, no contacts). It
//   moves every enabled Rigidbody by its velocity (and gravity, for a dynamic body that uses it),
//   takes up where every collider's object now stands (moved by its body or by its transform),
//   its layer and its shape's settings, finds the touching pairs and delivers, to the components
//   of both objects, OnTriggerEnter and OnTriggerExit (a pair with a trigger, at least one side
//   with a Rigidbody, kinematic or not) and OnCollisionEnter (two solid colliders, at least one
//   side a dynamic body). Then it pushes dynamic bodies out of the solid colliders they touch.
// - A collider that is destroyed or switched off raises no exit; one switched on inside another
//   raises its entry at the next step.
// - World queries (Physics::Raycast, SphereCast) see the colliders where the last physics step
//   put them; a collider switched on since is seen as it is at the first query. They hit
//   triggers too; the layer mask chooses. A collider's own queries (Raycast, ClosestPoint) take
//   up where it stands now, and the world sees it there from then on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
class PhysicsWorld;
}  // namespace detail

class Collider;

/// A body the physics step moves by its velocity. A dynamic body also falls when it uses gravity
/// and is pushed out of the solid colliders it touches; a kinematic one goes only where its
/// velocity and its transform take it. Its colliders are those of its object and the objects
/// below it.
class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 velocity() const { return m_Velocity; }
    void set_velocity(Vector3 v) { m_Velocity = v; }
    /// The object's world position and rotation.
    Vector3 position() const { return transform().position(); }
    void set_position(Vector3 p) { transform().set_position(p); }
    Quaternion rotation() const { return transform().rotation(); }
    void set_rotation(Quaternion q) { transform().set_rotation(q); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class detail::PhysicsWorld;
    Vector3 m_Velocity{};
    int m_WorldIndex = -1;
};

struct RaycastHit {
    Collider* collider;
    Vector3 point;
    /// The surface normal at the point, facing the way the ray came from.
    Vector3 normal;
    /// How far the ray went to the point; for a sphere cast, how far the sphere's centre went
    /// until the sphere touched.
    float distance;
};

/// A shape in the collision world, placed at its object's position and rotation, offset by
/// `center` in the object's frame and scaled by the object's scale.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center{};

    /// The point of this collider closest to `position`: the position itself when inside, and for
    /// a mesh or terrain collider, which has no inside.
    Vector3 ClosestPoint(Vector3 position) const;
    /// A ray against this collider alone, switched on or not; a ray that starts inside misses.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    ~Collider() override;

protected:
    Collider() = default;

private:
    friend class detail::PhysicsWorld;
    // Its place in the collision world, taken on first use (a query may be the first).
    mutable int m_Slot = -1;
    std::vector<Ref<Collider>> m_IgnoredColliders;
};

class SphereCollider : public Collider {
public:
    /// Scaled by the largest of the object's scale axes.
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    /// End to end, caps included; never less than the diameter.
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
};

/// A box in its object's frame, turned with the object.
class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
};

/// Triangles in an object's frame: three indices into `vertices` per triangle.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

/// A fixed surface of triangles, for floors and scenery: meant to stay static (two mesh
/// colliders never touch each other). A mesh whose indices do not fit is reported and left out.
class MeshCollider : public Collider {
public:
    /// Taken up again at the next step when it is replaced; edit a copy, never the mesh in use.
    std::shared_ptr<const TriangleMesh> sharedMesh;
};

/// Heights over a square patch of ground: `heightmapResolution` rows (along z) of as many
/// samples (along x), each 0..1 of `size.y`, spanning `size.x` by `size.z` from the object's
/// position.
struct TerrainData {
    int heightmapResolution = 0;
    Vector3 size{};
    std::vector<float> heights;
};

/// Ground from a height field; meant to stay static, as a mesh collider is. Data whose sample
/// count does not fit its resolution is reported and left out.
class TerrainCollider : public Collider {
public:
    /// Taken up again at the next step when it is replaced; edit a copy, never the data in use.
    std::shared_ptr<const TerrainData> terrainData;
};

struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
};

/// A collision as one side sees it: the other collider and the contact points. The engine
/// hands every handler the same record, filled afresh for each call: copy what outlives it.
struct Collision {
    Collider* collider;
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this one's (a static collider stands still).
    Vector3 relativeVelocity;
    GameObject& gameObject() const { return collider->gameObject(); }
};

/// Layer numbers by name: the engine's own ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
/// "UI" 5) and those the game names for the current engine.
struct LayerMask {
    static constexpr int kLayers = 32;
    int value = 0;
    /// Gives layer `layer` (0 to 31) a name; a layer outside them is logged and skipped.
    static void NameLayer(int layer, std::string name);
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static int GetMask(std::initializer_list<std::string_view> names);
    bool Contains(int layer) const {
        return layer >= 0 && layer < kLayers && (value & (1 << layer)) != 0;
    }
};

struct Physics {
    static constexpr Vector3 gravity{0, -9.81f, 0};
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on the mask's layers that the ray meets within `maxDistance`. A ray
    /// that starts inside a collider does not hit that one.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = Infinity,
                                             int layerMask = AllLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = AllLayers);
    /// A sphere swept along the ray: the first collider on the mask's layers it meets. Colliders
    /// it overlaps where it starts are not hit.
    static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                float maxDistance = Infinity,
                                                int layerMask = AllLayers);
    /// The colliders on the mask's layers that touch a sphere, each once, written to `results`;
    /// returns how many it stored: at most the buffer's size, the rest are not seen.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                     int layerMask = AllLayers);
    /// While ignored, the two never touch: no contacts, no trigger events. Kept while either is
    /// switched off, until undone.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace engine
