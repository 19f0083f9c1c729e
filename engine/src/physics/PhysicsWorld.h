#pragma once
// The collision world behind Physics.h, one per engine: a Bullet collision object for every
// collider from its first use (switched on, or asked a query) to its destruction, the bodies the
// step moves, the pairs that touched at the last step, and the contacts found for the engine to
// deliver. Bullet stays inside PhysicsWorld.cpp.

#include "engine/physics/Physics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class btPersistentManifold;

namespace engine::detail {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

struct BulletWorld;
struct ShapeSettings;
/// A collider's collision object and shape, kept from its first use to its destruction.
struct ColliderEntry;

/// A contact as side `a` sees it; side `b` sees the normals and the velocity reversed. Its
/// points lie in the world's point storage (PhysicsWorld::pointsOf).
struct Contact {
    ContactKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    Vector3 relativeVelocity;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Membership, from the colliders' and bodies' own steps.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// The collider is being destroyed: its collision object goes back to the free slots.
    void Release(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    /// Objects moved in the hierarchy: which body each collider belongs to is found again.
    void HierarchyChanged() { m_AttachmentsDirty = true; }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore);

    /// One physics step of `dt` seconds; the contacts it finds wait in `contacts()` until
    /// ClearContacts.
    void Step(float dt);
    const std::vector<Contact>& contacts() const { return m_Contacts; }
    std::span<const ContactPoint> pointsOf(const Contact& contact) const {
        return std::span<const ContactPoint>(m_ContactPoints)
            .subspan(contact.firstPoint, contact.pointCount);
    }
    /// Forgets the delivered contacts; their storage serves the next step.
    void ClearContacts() {
        m_Contacts.clear();
        m_ContactPoints.clear();
    }

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      int layerMask);
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                         float maxDistance, int layerMask);
    std::optional<RaycastHit> Raycast(const Collider& collider, const Ray& ray, float maxDistance);
    int OverlapSphere(Vector3 position, float radius, std::span<Collider*> results, int layerMask);
    Vector3 ClosestPoint(const Collider& collider, Vector3 position);

private:
    /// Two colliders that touch, lower serial first.
    struct Pair {
        std::uint32_t serialA;
        std::uint32_t serialB;
        ColliderEntry* a;
        ColliderEntry* b;
        bool trigger;
        const btPersistentManifold* manifold;  // this step's, for the contact points and push
        friend bool operator<(const Pair& x, const Pair& y) {
            if (x.serialA != y.serialA)
                return x.serialA < y.serialA;
            if (x.serialB != y.serialB)
                return x.serialB < y.serialB;
            return x.trigger < y.trigger;
        }
        bool SameAs(const Pair& o) const {
            return serialA == o.serialA && serialB == o.serialB && trigger == o.trigger;
        }
    };

    ColliderEntry& EntryOf(const Collider& collider);
    void JoinBullet(ColliderEntry& entry);
    void LeaveBullet(ColliderEntry& entry);
    /// Colliders switched on since the last step or query join the world.
    void JoinPending();
    void ResolveAttachments();
    void MoveBodies(float dt);
    /// Takes up the collider's placement, shape, layer and role; false when it has no usable
    /// shape.
    bool Sync(ColliderEntry& entry);
    /// Tells the broadphase of a moved collider's new bounding box.
    void UpdateBounds(ColliderEntry& entry);
    /// Builds the collider's shape again from its settings and `scale` (kept out of Sync, which
    /// runs for every collider every step).
    [[gnu::noinline]] void Reshape(ColliderEntry& entry, const ShapeSettings& settings,
                                   Vector3 scale);
    void FindTouchingPairs();
    void RaiseContacts();
    void PushDynamicBodiesApart();
    bool IsLive(const ColliderEntry& entry, std::uint32_t serial) const;
    /// How far a query along a line may reach to meet every collider in the world.
    float Reach(Vector3 origin, float maxDistance, float margin) const;

    std::unique_ptr<BulletWorld> m_Bullet;
    std::vector<std::unique_ptr<ColliderEntry>> m_Slots;
    std::vector<int> m_FreeSlots;
    std::vector<ColliderEntry*> m_On;
    std::vector<ColliderEntry*> m_Joining;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Pair> m_Touching;
    std::vector<Pair> m_Found;
    std::vector<Contact> m_Contacts;
    // Every contact's points, one after the other: no list of its own per contact.
    std::vector<ContactPoint> m_ContactPoints;
    std::uint32_t m_NextSerial = 1;
    bool m_AttachmentsDirty = false;
};

}  // namespace engine::detail
