// The collision world on Bullet: collision objects for the colliders, the physics step and the
// queries.
#include "physics/PhysicsWorld.h"

#include "core/EngineInternal.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine::detail {

/// What a collider's shape is built from, besides the scale: its numbers and its mesh or terrain.
struct ShapeSettings {
    std::array<float, 3> numbers{};
    const void* data = nullptr;
};

/// What a shape was built from: when any of it changes, the shape is built again. Numbers are
/// compared by their bits, so a setting that is not a number is built (and refused) only once.
struct ShapeKey {
    ShapeSettings settings;
    Vector3 scale{};
    bool built = false;
    bool Matches(const ShapeSettings& now, Vector3 nowScale) const {
        return built && settings.data == now.data &&
               std::memcmp(settings.numbers.data(), now.numbers.data(), sizeof(settings.numbers)) ==
                   0 &&
               std::memcmp(&scale, &nowScale, sizeof(scale)) == 0;
    }
};

namespace {

// Bullet keeps manifold points a little apart as well; these count as touching.
constexpr float kTouchDistance = 1e-3f;
// A query line ends this far past the farthest collider, so a line of unlimited length stays
// short enough for Bullet's float fractions.
constexpr float kReachMargin = 1;
constexpr float kBoxMargin = 1e-4f;
constexpr float kFlatBoxHalfThickness = 5e-3f;
// How far ahead a moving object's broadphase box reaches, in its own half sizes.
constexpr float kPrediction = 3;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

/// The query filter group of a layer; a layer outside 0..31 has none, so no query finds it.
int LayerGroup(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

/// World position, rotation and scale in one walk up the hierarchy.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Pose WorldPose(const Transform& t) {
    if (!t.parent())
        return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose parent = WorldPose(*t.parent());
    return {parent.position + parent.rotation * Vector3::Scale(parent.scale, t.localPosition()),
            parent.rotation * t.localRotation(), Vector3::Scale(parent.scale, t.localScale())};
}

// A collider's role, in Bullet's collision flags: static, kinematic or dynamic, and trigger.
constexpr int kStatic = btCollisionObject::CF_STATIC_OBJECT;
constexpr int kKinematic = btCollisionObject::CF_KINEMATIC_OBJECT;
constexpr int kTrigger = btCollisionObject::CF_NO_CONTACT_RESPONSE;

/// Whether two roles can ever hear of each other: a pair with a trigger needs a body on one
/// side, a pair of solids a dynamic body. Bullet never tests the other pairs.
bool CanMeet(int a, int b) {
    if ((a & kStatic) && (b & kStatic))
        return false;
    if ((a | b) & kTrigger)
        return true;
    return !(a & (kStatic | kKinematic)) || !(b & (kStatic | kKinematic));
}

// A broadphase proxy's filter mask carries its collider's role, so the pair filter finds it on
// the proxy it already holds. Queries filter by the proxy's group (its layer) and only need the
// mask not to be 0, which the mark sees to.
constexpr int kRoleMark = 1 << 30;

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return CanMeet(a->m_collisionFilterMask, b->m_collisionFilterMask);
    }
};

/// The nearest hit on the layers of a mask.
struct NearestRayHit : btCollisionWorld::ClosestRayResultCallback {
    NearestRayHit(const btVector3& from, const btVector3& to, int layerMask = ~0)
        : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = layerMask;
        // Bullet's default ray against a convex shape is approximate: its normals lean by a
        // degree.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
};

/// Bullet's convex ray test loses a thin box (a placement grid's) along a long line, so each
/// collider is tested along the part of the line near its own box, whatever the line's length.
bool ClippedRayTest(const btVector3& from, const btVector3& to, btCollisionObject& object,
                    const btCollisionShape& shape, NearestRayHit& nearest) {
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 pad(kReachMargin, kReachMargin, kReachMargin);
    lo -= pad;
    hi += pad;
    const btVector3 move = to - from;
    const float starts[3] = {from.x(), from.y(), from.z()};
    const float moves[3] = {move.x(), move.y(), move.z()};
    const float lows[3] = {lo.x(), lo.y(), lo.z()};
    const float highs[3] = {hi.x(), hi.y(), hi.z()};
    float enter = 0;
    float leave = 1;
    if (!ClipSegment(starts, moves, lows, highs, enter, leave))
        return false;
    const btVector3 start = from.lerp(to, enter);
    const btVector3 end = from.lerp(to, leave);
    NearestRayHit hit(start, end);
    const btQuaternion none = btQuaternion::getIdentity();
    btCollisionWorld::rayTestSingle(btTransform(none, start), btTransform(none, end), &object,
                                    &shape, object.getWorldTransform(), hit);
    if (!hit.hasHit())
        return false;
    const btScalar fraction = enter + hit.m_closestHitFraction * (leave - enter);
    if (fraction >= nearest.m_closestHitFraction)
        return false;
    nearest.m_closestHitFraction = fraction;
    nearest.m_collisionObject = &object;
    nearest.m_hitNormalWorld = hit.m_hitNormalWorld;
    nearest.m_hitPointWorld = hit.m_hitPointWorld;
    return true;
}

/// The colliders a line passes near, from the broadphase, each tested along its own part of
/// the line.
struct ClippedRayCallback : btBroadphaseRayCallback {
    ClippedRayCallback(const btVector3& from, const btVector3& to, NearestRayHit& nearest)
        : m_From(from), m_To(to), m_Nearest(nearest) {
        btVector3 direction = to - from;
        m_lambda_max = direction.length();
        direction /= m_lambda_max;
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
    }
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (m_Nearest.needsCollision(object->getBroadphaseHandle()))
            ClippedRayTest(m_From, m_To, *object, *object->getCollisionShape(), m_Nearest);
        return true;
    }

    btVector3 m_From;
    btVector3 m_To;
    NearestRayHit& m_Nearest;
};

/// The nearest hit of a swept sphere on the layers of a mask, leaving out what it overlaps at
/// the start (Bullet reports those at fraction 0, with no useful point).
struct NearestSweepHit : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweepHit(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestConvexResultCallback(from, to) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = layerMask;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

/// Every collider on the layers of a mask that touches the query's object, each once, into a
/// fixed buffer; what does not fit is left out.
struct OverlapGather : btCollisionWorld::ContactResultCallback {
    OverlapGather(std::span<Collider*> into, int layerMask) : results(into) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = layerMask;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override;
    std::span<Collider*> results;
    const btCollisionObject* query = nullptr;
    int count = 0;
};

/// How far along a line from `origin` the farthest corner of a box lies.
float FarthestCorner(Vector3 origin, const btVector3& lo, const btVector3& hi) {
    const Vector3 low = FromBullet(lo);
    const Vector3 high = FromBullet(hi);
    const Vector3 far{std::max(std::abs(origin.x - low.x), std::abs(origin.x - high.x)),
                      std::max(std::abs(origin.y - low.y), std::abs(origin.y - high.y)),
                      std::max(std::abs(origin.z - low.z), std::abs(origin.z - high.z))};
    return far.magnitude();
}

/// Collects, as the narrow phase runs, the manifolds that hold contacts, so the step never
/// walks the many that hold none. Its lists keep their room, so a step allocates nothing.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btManifoldArray scratch;
    std::vector<const btPersistentManifold*> withContacts;
};

/// Bullet's narrow phase, for the pairs whose own boxes overlap. The broadphase pairs objects by
/// boxes padded for their motion, and most of those pairs never come near each other.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const btBroadphaseProxy& a = *pair.m_pProxy0;
    const btBroadphaseProxy& b = *pair.m_pProxy1;
    const bool near = TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
    if (near)
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm)
        return;
    auto& ours = static_cast<Dispatcher&>(dispatcher);
    ours.scratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(ours.scratch);
    for (int i = 0; i < ours.scratch.size(); ++i) {
        btPersistentManifold* manifold = ours.scratch[i];
        if (manifold->getNumContacts() == 0)
            continue;
        if (near)
            ours.withContacts.push_back(manifold);
        else
            manifold->clearManifold();  // apart now: whatever they touched at is over
    }
}

}  // namespace

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    PairFilter filter;

    BulletWorld() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(NearCallback);
        // Only what moved gets a new bounding box, in the step's own pass (UpdateBounds).
        world.setForceUpdateAllAabbs(false);
        // Each moving object's box in the broadphase reaches ahead along its motion, so the
        // broadphase rebuilds it (and looks for new pairs) every few dozen steps rather than
        // every step; the near callback turns away the pairs that are not close.
        broadphase.setVelocityPrediction(kPrediction);
    }
};

enum class ShapeKind { None, Sphere, Capsule, Box, Mesh, Terrain };

struct ColliderEntry {
    // What every step reads, together at the front.
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, kept at hand for the step
    Rigidbody* body = nullptr;
    ShapeKind kind = ShapeKind::None;
    bool placed = false;
    bool inBullet = false;
    int onIndex = -1;
    std::uint32_t serial = 0;
    ShapeKey key;
    /// The shape's centre in the collider's frame, before scale (a terrain's lies mid-patch).
    Vector3 offset{};
    // Where it was placed from: its object's world position and rotation and its centre.
    Vector3 position{};
    Quaternion rotation{};
    Vector3 center{};

    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    // A mesh's or terrain's own copy of its data, which Bullet reads in place.
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    // Held so that the data's address, part of the key, stays its own.
    std::shared_ptr<const void> data;
};

namespace {

bool IsDynamic(const ColliderEntry& e) {
    return e.body && !e.body->isKinematic;
}

int RoleOf(const ColliderEntry& e) {
    const int motion = !e.body ? kStatic : (e.body->isKinematic ? kKinematic : 0);
    return motion | (e.collider->isTrigger ? kTrigger : 0);
}

Vector3 VelocityOf(const ColliderEntry& e) {
    return e.body ? e.body->velocity() : Vector3::zero();
}

/// The nearest switched-on Rigidbody on the collider's object or above it.
Rigidbody* FindBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (!c->alive() || !c->isActiveAndEnabled())
                continue;
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()))
                return body;
        }
    }
    return nullptr;
}

ShapeKind KindOf(const Collider& collider) {
    if (dynamic_cast<const SphereCollider*>(&collider))
        return ShapeKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider))
        return ShapeKind::Capsule;
    if (dynamic_cast<const BoxCollider*>(&collider))
        return ShapeKind::Box;
    if (dynamic_cast<const MeshCollider*>(&collider))
        return ShapeKind::Mesh;
    if (dynamic_cast<const TerrainCollider*>(&collider))
        return ShapeKind::Terrain;
    return ShapeKind::None;
}

ShapeSettings SettingsOf(const ColliderEntry& e) {
    ShapeSettings settings;
    auto& n = settings.numbers;
    const Collider& collider = *e.collider;
    switch (e.kind) {
        case ShapeKind::Sphere:
            n[0] = static_cast<const SphereCollider&>(collider).radius;
            break;
        case ShapeKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            n = {capsule.radius, capsule.height, static_cast<float>(capsule.direction)};
            break;
        }
        case ShapeKind::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(collider).size;
            n = {size.x, size.y, size.z};
            break;
        }
        case ShapeKind::Mesh:
            settings.data = static_cast<const MeshCollider&>(collider).sharedMesh.get();
            break;
        case ShapeKind::Terrain:
            settings.data = static_cast<const TerrainCollider&>(collider).terrainData.get();
            break;
        case ShapeKind::None:
            break;
    }
    return settings;
}

void LeaveOut(const Collider& collider, const std::string& why) {
    Log::Error(
        fmt::format("{}: {}; it is left out of the collision world", collider.DebugName(), why));
}

std::unique_ptr<btCollisionShape> BuildCapsule(const CapsuleCollider& capsule, Vector3 scale) {
    const int axis = capsule.direction == 0 || capsule.direction == 2 ? capsule.direction : 1;
    const float s[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(0.0f, capsule.radius) * across;
    const float height = std::max(capsule.height * s[axis], 2 * radius);
    // Bullet's capsule height is the straight part between the caps.
    const float straight = height - 2 * radius;
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

bool BuildMesh(ColliderEntry& e, const MeshCollider& collider, Vector3 scale) {
    const std::shared_ptr<const TriangleMesh> mesh = collider.sharedMesh;
    if (!mesh)
        return false;
    const std::size_t vertexCount = mesh->vertices.size();
    if (mesh->triangles.empty() || mesh->triangles.size() % 3 != 0) {
        LeaveOut(collider, fmt::format("its mesh has {} triangle indices, not a non-zero "
                                       "multiple of 3",
                                       mesh->triangles.size()));
        return false;
    }
    for (int index : mesh->triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            LeaveOut(collider, fmt::format("its mesh has the triangle index {} but {} vertices",
                                           index, vertexCount));
            return false;
        }
    }
    e.vertices.clear();
    for (const Vector3& v : mesh->vertices)
        e.vertices.insert(e.vertices.end(), {v.x, v.y, v.z});
    e.indices = mesh->triangles;
    e.triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(e.indices.size() / 3), e.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertexCount), e.vertices.data(), static_cast<int>(3 * sizeof(float)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
    shape->setLocalScaling(ToBullet(Vector3::Abs(scale)));
    e.shape = std::move(shape);
    e.data = mesh;
    return true;
}

bool BuildTerrain(ColliderEntry& e, const TerrainCollider& collider, Vector3 scale) {
    const std::shared_ptr<const TerrainData> terrain = collider.terrainData;
    if (!terrain)
        return false;
    const int resolution = terrain->heightmapResolution;
    if (resolution < 2) {
        LeaveOut(collider, fmt::format("its height field needs a resolution of at least 2, not {}",
                                       resolution));
        return false;
    }
    const auto samples =
        static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    if (terrain->heights.size() != samples) {
        LeaveOut(collider, fmt::format("its {} heights do not make a {} x {} height field",
                                       terrain->heights.size(), resolution, resolution));
        return false;
    }
    e.heights = terrain->heights;
    // Heights are 0..1 of the patch's height; Bullet centres the field between those bounds.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        resolution, resolution, e.heights.data(), 0.0f, 1.0f, 1, false);
    const float cells = static_cast<float>(resolution - 1);
    const Vector3 s = Vector3::Abs(scale);
    shape->setLocalScaling(btVector3(terrain->size.x / cells * s.x, terrain->size.y * s.y,
                                     terrain->size.z / cells * s.z));
    e.shape = std::move(shape);
    e.offset = terrain->size * 0.5f;
    e.data = terrain;
    return true;
}

/// Builds the entry's shape from its collider; false, with no shape, when there is none to
/// build (a mesh or terrain collider without data, or with data that does not fit).
bool BuildShape(ColliderEntry& e, Vector3 scale) {
    e.shape.reset();
    e.triangles.reset();
    e.data.reset();
    e.offset = {};
    const Collider& collider = *e.collider;
    switch (e.kind) {
        case ShapeKind::Sphere: {
            const Vector3 s = Vector3::Abs(scale);
            const float radius = static_cast<const SphereCollider&>(collider).radius;
            e.shape =
                std::make_unique<btSphereShape>(std::max(0.0f, radius) * std::max({s.x, s.y, s.z}));
            break;
        }
        case ShapeKind::Capsule:
            e.shape = BuildCapsule(static_cast<const CapsuleCollider&>(collider), scale);
            break;
        case ShapeKind::Box: {
            const Vector3 size = static_cast<const BoxCollider&>(collider).size;
            const Vector3 half = Vector3::Abs(Vector3::Scale(size, scale)) * 0.5f;
            // A flat box (a placement grid's) keeps a sliver of thickness: at 0 Bullet's box
            // turns inside out, and rays slip through one much thinner than this.
            const Vector3 kept{std::max(half.x, kFlatBoxHalfThickness),
                               std::max(half.y, kFlatBoxHalfThickness),
                               std::max(half.z, kFlatBoxHalfThickness)};
            auto shape = std::make_unique<btBoxShape>(ToBullet(kept));
            // Bullet rounds a box's corners by its margin; this one is too thin to see but
            // keeps its distance algorithms from losing the box altogether, as they do at 0.
            shape->setMargin(kBoxMargin);
            e.shape = std::move(shape);
            break;
        }
        case ShapeKind::Mesh:
            BuildMesh(e, static_cast<const MeshCollider&>(collider), scale);
            break;
        case ShapeKind::Terrain:
            BuildTerrain(e, static_cast<const TerrainCollider&>(collider), scale);
            break;
        case ShapeKind::None:
            break;
    }
    e.object.setCollisionShape(e.shape.get());
    return e.shape != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Membership

PhysicsWorld::PhysicsWorld() : m_Bullet(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& entry : m_Slots)
        LeaveBullet(*entry);
}

ColliderEntry& PhysicsWorld::EntryOf(const Collider& collider) {
    if (collider.m_Slot >= 0)
        return *m_Slots[static_cast<std::size_t>(collider.m_Slot)];
    if (m_FreeSlots.empty()) {
        m_FreeSlots.push_back(static_cast<int>(m_Slots.size()));
        m_Slots.push_back(std::make_unique<ColliderEntry>());
        m_Slots.back()->object.setUserPointer(m_Slots.back().get());
    }
    collider.m_Slot = m_FreeSlots.back();
    m_FreeSlots.pop_back();
    ColliderEntry& entry = *m_Slots[static_cast<std::size_t>(collider.m_Slot)];
    entry.collider = const_cast<Collider*>(&collider);
    entry.transform = &collider.transform();
    entry.kind = KindOf(collider);
    // Ignored pairs outlast switching off; they take effect once both have collision objects.
    for (const Ref<Collider>& other : collider.m_IgnoredColliders) {
        if (const Collider* partner = other.get(); partner && partner->m_Slot >= 0) {
            btCollisionObject& o = m_Slots[static_cast<std::size_t>(partner->m_Slot)]->object;
            entry.object.setIgnoreCollisionCheck(&o, true);
            o.setIgnoreCollisionCheck(&entry.object, true);
        }
    }
    return entry;
}

void PhysicsWorld::JoinBullet(ColliderEntry& e) {
    if (e.inBullet || !e.shape)
        return;
    const int role = RoleOf(e);
    e.object.setCollisionFlags(role);
    e.object.setActivationState(DISABLE_DEACTIVATION);
    m_Bullet->world.addCollisionObject(&e.object, LayerGroup(e.collider->gameObject().layer()),
                                       role | kRoleMark);
    e.inBullet = true;
}

void PhysicsWorld::LeaveBullet(ColliderEntry& e) {
    if (!e.inBullet)
        return;
    m_Bullet->world.removeCollisionObject(&e.object);
    e.inBullet = false;
}

void PhysicsWorld::Add(Collider& collider) {
    ColliderEntry& e = EntryOf(collider);
    if (e.onIndex >= 0)
        return;
    // A fresh serial: pairs of its earlier times on are over, and it enters anew.
    e.serial = m_NextSerial++;
    e.onIndex = static_cast<int>(m_On.size());
    m_On.push_back(&e);
    e.body = FindBody(collider);
    // It joins with the settings it has at the next step or query, so code that adds a
    // collider and then sets it up is seen as it meant.
    m_Joining.push_back(&e);
}

void PhysicsWorld::JoinPending() {
    for (ColliderEntry* e : m_Joining) {
        if (e->onIndex >= 0)
            Sync(*e);
    }
    m_Joining.clear();
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.m_Slot < 0)
        return;
    ColliderEntry& e = *m_Slots[static_cast<std::size_t>(collider.m_Slot)];
    if (e.onIndex < 0)
        return;
    LeaveBullet(e);
    ColliderEntry* last = m_On.back();
    m_On[static_cast<std::size_t>(e.onIndex)] = last;
    last->onIndex = e.onIndex;
    m_On.pop_back();
    e.onIndex = -1;
}

void PhysicsWorld::Release(Collider& collider) {
    if (collider.m_Slot < 0)
        return;
    Remove(collider);
    ColliderEntry& e = *m_Slots[static_cast<std::size_t>(collider.m_Slot)];
    for (const Ref<Collider>& other : collider.m_IgnoredColliders) {
        if (const Collider* partner = other.get(); partner && partner->m_Slot >= 0) {
            btCollisionObject& o = m_Slots[static_cast<std::size_t>(partner->m_Slot)]->object;
            e.object.setIgnoreCollisionCheck(&o, false);
            o.setIgnoreCollisionCheck(&e.object, false);
        }
    }
    collider.m_IgnoredColliders.clear();
    e.object.setCollisionShape(nullptr);
    e.shape.reset();
    e.triangles.reset();
    e.data.reset();
    e.key = {};
    e.placed = false;
    e.body = nullptr;
    e.collider = nullptr;
    e.transform = nullptr;
    e.kind = ShapeKind::None;
    m_FreeSlots.push_back(collider.m_Slot);
    collider.m_Slot = -1;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.m_WorldIndex >= 0)
        return;
    body.m_WorldIndex = static_cast<int>(m_Bodies.size());
    m_Bodies.push_back(&body);
    m_AttachmentsDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.m_WorldIndex < 0)
        return;
    Rigidbody* last = m_Bodies.back();
    m_Bodies[static_cast<std::size_t>(body.m_WorldIndex)] = last;
    last->m_WorldIndex = body.m_WorldIndex;
    m_Bodies.pop_back();
    body.m_WorldIndex = -1;
    m_AttachmentsDirty = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b)
        return;
    bool changed = false;
    auto update = [&](Collider& self, const Collider& other) {
        auto& list = self.m_IgnoredColliders;
        const bool was =
            std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &other; });
        std::erase_if(list, [&](const Ref<Collider>& r) { return !r || r.get() == &other; });
        if (ignore)
            list.emplace_back(const_cast<Collider&>(other));
        changed = changed || was != ignore;
    };
    update(a, b);
    update(b, a);
    // Bullet keeps a list per object that takes duplicates, so it hears only of changes.
    if (changed && a.m_Slot >= 0 && b.m_Slot >= 0) {
        btCollisionObject& objectA = m_Slots[static_cast<std::size_t>(a.m_Slot)]->object;
        btCollisionObject& objectB = m_Slots[static_cast<std::size_t>(b.m_Slot)]->object;
        objectA.setIgnoreCollisionCheck(&objectB, ignore);
        objectB.setIgnoreCollisionCheck(&objectA, ignore);
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float dt) {
    if (m_AttachmentsDirty)
        ResolveAttachments();
    MoveBodies(dt);
    m_Joining.clear();
    for (ColliderEntry* e : m_On)
        Sync(*e);
    m_Bullet->world.computeOverlappingPairs();
    m_Bullet->dispatcher.withContacts.clear();
    m_Bullet->dispatcher.dispatchAllCollisionPairs(m_Bullet->broadphase.getOverlappingPairCache(),
                                                   m_Bullet->world.getDispatchInfo(),
                                                   &m_Bullet->dispatcher);
    FindTouchingPairs();
    RaiseContacts();
    PushDynamicBodiesApart();
}

void PhysicsWorld::ResolveAttachments() {
    m_AttachmentsDirty = false;
    for (ColliderEntry* e : m_On)
        e->body = FindBody(*e->collider);
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* body : m_Bodies) {
        if (!body->isKinematic && body->useGravity)
            body->m_Velocity += Physics::gravity * dt;
        if (body->m_Velocity == Vector3::zero())
            continue;
        Transform& t = body->transform();
        const Vector3 step = body->m_Velocity * dt;
        if (t.parent())
            t.set_position(t.position() + step);
        else
            t.set_localPosition(t.localPosition() + step);
    }
}

bool PhysicsWorld::Sync(ColliderEntry& e) {
    const Collider& collider = *e.collider;
    const Pose pose = WorldPose(*e.transform);
    if (!pose.position.isFinite() || !pose.rotation.isFinite() || !pose.scale.isFinite())
        return e.shape != nullptr;  // stays where it last stood
    const ShapeSettings settings = SettingsOf(e);
    if (!e.key.Matches(settings, pose.scale))
        Reshape(e, settings, pose.scale);
    if (!e.shape)
        return false;
    // Most colliders stand still, and most that move keep their rotation.
    const bool turned = !e.placed || !(pose.rotation == e.rotation);
    const bool moved = turned || !(pose.position == e.position) || !(collider.center == e.center);
    if (moved) {
        e.position = pose.position;
        e.rotation = pose.rotation;
        e.center = collider.center;
        e.placed = true;
        const Vector3 offset = collider.center + e.offset;
        const Vector3 origin =
            offset == Vector3::zero()
                ? pose.position
                : pose.position + pose.rotation * Vector3::Scale(pose.scale, offset);
        btTransform placement = e.object.getWorldTransform();
        if (turned) {
            const Quaternion q = pose.rotation;
            placement.setRotation(btQuaternion(q.x, q.y, q.z, q.w));
        }
        placement.setOrigin(ToBullet(origin));
        e.object.setWorldTransform(placement);
    }
    if (e.onIndex >= 0 && !e.inBullet) {
        JoinBullet(e);
        return true;
    }
    if (!e.inBullet)
        return true;
    if (RoleOf(e) != e.object.getCollisionFlags()) {
        // Another role meets other colliders: Bullet pairs it up again.
        LeaveBullet(e);
        JoinBullet(e);
        return true;
    }
    btBroadphaseProxy* proxy = e.object.getBroadphaseHandle();
    const int group = LayerGroup(collider.gameObject().layer());
    if (proxy->m_collisionFilterGroup != group)
        proxy->m_collisionFilterGroup = group;
    if (moved) {
        UpdateBounds(e);
    } else if (e.body) {
        // Bullet moves a proxy left alone for a step into its tree of fixed ones, and moving it
        // back allocates tree nodes; a body that stops for a moment stays among the moving.
        m_Bullet->broadphase.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax,
                                     &m_Bullet->dispatcher);
    }
    return true;
}

void PhysicsWorld::UpdateBounds(ColliderEntry& e) {
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(e.object.getWorldTransform(), lo, hi);
    // Padded as Bullet pads them, so that pairs form just before they touch.
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold,
                        gContactBreakingThreshold);
    m_Bullet->broadphase.setAabb(e.object.getBroadphaseHandle(), lo - pad, hi + pad,
                                 &m_Bullet->dispatcher);
}

void PhysicsWorld::Reshape(ColliderEntry& e, const ShapeSettings& settings, Vector3 scale) {
    LeaveBullet(e);
    e.key = {settings, scale, true};
    e.placed = false;
    const auto& n = settings.numbers;
    if (std::all_of(n.begin(), n.end(), [](float x) { return std::isfinite(x); })) {
        BuildShape(e, scale);
        return;
    }
    LeaveOut(*e.collider, "its size is not a finite number");
    e.shape.reset();
    e.object.setCollisionShape(nullptr);
}

void PhysicsWorld::FindTouchingPairs() {
    m_Found.clear();
    for (const btPersistentManifold* manifold : m_Bullet->dispatcher.withContacts) {
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touching)
            continue;
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        if (!objectA->checkCollideWith(objectB) || !objectB->checkCollideWith(objectA))
            continue;  // ignored while a manifold from before was kept
        auto* a = static_cast<ColliderEntry*>(objectA->getUserPointer());
        auto* b = static_cast<ColliderEntry*>(objectB->getUserPointer());
        if (a->body && a->body == b->body)
            continue;  // parts of one body
        // The pair filter let through only pairs that can hear of each other (CanMeet).
        const bool trigger = a->collider->isTrigger || b->collider->isTrigger;
        Pair pair{a->serial, b->serial, a, b, trigger, manifold};
        if (pair.serialA > pair.serialB) {
            std::swap(pair.serialA, pair.serialB);
            std::swap(pair.a, pair.b);
        }
        m_Found.push_back(pair);
    }
    std::sort(m_Found.begin(), m_Found.end());
    m_Found.erase(std::unique(m_Found.begin(), m_Found.end(),
                              [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
                  m_Found.end());
}

bool PhysicsWorld::IsLive(const ColliderEntry& e, std::uint32_t serial) const {
    return e.onIndex >= 0 && e.serial == serial;
}

void PhysicsWorld::RaiseContacts() {
    // Both lists are sorted: one walk finds the pairs that began and those that ended.
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < m_Touching.size() || now < m_Found.size()) {
        if (before < m_Touching.size() && now < m_Found.size() &&
            m_Touching[before].SameAs(m_Found[now])) {
            ++before;
            ++now;
        } else if (now < m_Found.size() &&
                   (before == m_Touching.size() || m_Found[now] < m_Touching[before])) {
            const Pair& pair = m_Found[now++];
            Collider& a = *pair.a->collider;
            Collider& b = *pair.b->collider;
            if (pair.trigger) {
                m_Contacts.push_back({ContactKind::TriggerEnter, a, b, 0, 0, {}});
                continue;
            }
            Contact contact{ContactKind::CollisionEnter,
                            a,
                            b,
                            static_cast<std::uint32_t>(m_ContactPoints.size()),
                            0,
                            VelocityOf(*pair.b) - VelocityOf(*pair.a)};
            const btPersistentManifold* manifold = pair.manifold;
            // Bullet's normal points from its second object to its first.
            const float towardsA = manifold->getBody0() == &pair.a->object ? 1.0f : -1.0f;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > kTouchDistance)
                    continue;
                m_ContactPoints.push_back(
                    {FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f),
                     FromBullet(point.m_normalWorldOnB) * towardsA});
                ++contact.pointCount;
            }
            m_Contacts.push_back(contact);
        } else {
            const Pair& pair = m_Touching[before++];
            // A collider switched off or destroyed since leaves without a word.
            if (pair.trigger && IsLive(*pair.a, pair.serialA) && IsLive(*pair.b, pair.serialB)) {
                m_Contacts.push_back(
                    {ContactKind::TriggerExit, *pair.a->collider, *pair.b->collider, 0, 0, {}});
            }
        }
    }
    std::swap(m_Touching, m_Found);
}

void PhysicsWorld::PushDynamicBodiesApart() {
    for (const Pair& pair : m_Touching) {
        if (pair.trigger)
            continue;
        const btPersistentManifold* manifold = pair.manifold;
        const btManifoldPoint* deepest = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (!deepest || point.getDistance() < deepest->getDistance())
                deepest = &point;
        }
        if (!deepest)
            continue;
        const float towardsA = manifold->getBody0() == &pair.a->object ? 1.0f : -1.0f;
        const Vector3 normal = FromBullet(deepest->m_normalWorldOnB) * towardsA;
        const float depth = std::max(0.0f, -static_cast<float>(deepest->getDistance()));
        Rigidbody* a = IsDynamic(*pair.a) ? pair.a->body : nullptr;
        Rigidbody* b = IsDynamic(*pair.b) ? pair.b->body : nullptr;
        // Two dynamic bodies share the push; a body never bounces.
        const float share = a && b ? 0.5f : 1.0f;
        const float approach = Vector3::Dot(VelocityOf(*pair.a) - VelocityOf(*pair.b), normal);
        if (a) {
            a->set_position(a->position() + normal * (depth * share));
            if (approach < 0)
                a->m_Velocity -= normal * (approach * share);
        }
        if (b) {
            b->set_position(b->position() - normal * (depth * share));
            if (approach < 0)
                b->m_Velocity += normal * (approach * share);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

float PhysicsWorld::Reach(Vector3 origin, float maxDistance, float margin) const {
    if (m_Bullet->world.getNumCollisionObjects() == 0)
        return 0;
    btVector3 lo;
    btVector3 hi;
    m_Bullet->broadphase.getBroadphaseAabb(lo, hi);
    return std::min(maxDistance, FarthestCorner(origin, lo, hi) + margin + kReachMargin);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, int layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0) || !origin.isFinite())
        return std::nullopt;
    JoinPending();
    const float length = Reach(origin, maxDistance, 0);
    if (length <= 0)
        return std::nullopt;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    NearestRayHit hit(from, to, layerMask);
    ClippedRayCallback lines(from, to, hit);
    m_Bullet->broadphase.rayTest(from, to, lines);
    if (!hit.hasHit())
        return std::nullopt;
    const auto* entry = static_cast<const ColliderEntry*>(hit.m_collisionObject->getUserPointer());
    return RaycastHit{entry->collider, FromBullet(hit.m_hitPointWorld),
                      FromBullet(hit.m_hitNormalWorld).normalized(),
                      static_cast<float>(hit.m_closestHitFraction) * length};
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float maxDistance, int layerMask) {
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero() || !(maxDistance > 0) || !(radius >= 0) || !origin.isFinite())
        return std::nullopt;
    JoinPending();
    const float length = Reach(origin, maxDistance, radius);
    if (length <= 0)
        return std::nullopt;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    NearestSweepHit hit(from, to, layerMask);
    const btSphereShape sphere(radius);
    const btQuaternion none = btQuaternion::getIdentity();
    m_Bullet->world.convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), hit);
    if (!hit.hasHit() || !hit.m_hitCollisionObject)
        return std::nullopt;
    const auto* entry =
        static_cast<const ColliderEntry*>(hit.m_hitCollisionObject->getUserPointer());
    return RaycastHit{entry->collider, FromBullet(hit.m_hitPointWorld),
                      FromBullet(hit.m_hitNormalWorld).normalized(),
                      static_cast<float>(hit.m_closestHitFraction) * length};
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Collider& collider, const Ray& ray,
                                                float maxDistance) {
    ColliderEntry& e = EntryOf(collider);
    const Vector3 unit = ray.direction.normalized();
    if (!Sync(e) || unit == Vector3::zero() || !(maxDistance > 0) || !ray.origin.isFinite())
        return std::nullopt;
    btVector3 lo;
    btVector3 hi;
    e.shape->getAabb(e.object.getWorldTransform(), lo, hi);
    const float length = std::min(maxDistance, FarthestCorner(ray.origin, lo, hi) + kReachMargin);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + unit * length);
    NearestRayHit hit(from, to);
    ClippedRayTest(from, to, e.object, *e.shape, hit);
    if (!hit.hasHit())
        return std::nullopt;
    return RaycastHit{e.collider, FromBullet(hit.m_hitPointWorld),
                      FromBullet(hit.m_hitNormalWorld).normalized(),
                      static_cast<float>(hit.m_closestHitFraction) * length};
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 position) {
    ColliderEntry& e = EntryOf(collider);
    if (!Sync(e) || !e.shape->isConvex() || !position.isFinite())
        return position;
    btGjkEpaSolver2::sResults result;
    const btScalar distance = btGjkEpaSolver2::SignedDistance(
        ToBullet(position), 0, static_cast<const btConvexShape*>(e.shape.get()),
        e.object.getWorldTransform(), result);
    if (result.status != btGjkEpaSolver2::sResults::Separated || distance <= 0)
        return position;
    return FromBullet(result.witnesses[0]);
}

btScalar OverlapGather::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a,
                                        int, int, const btCollisionObjectWrapper* b, int, int) {
    // Closest-point algorithms may report pairs that are near but apart.
    if (point.getDistance() > kTouchDistance)
        return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
    auto* collider = static_cast<const ColliderEntry*>(other->getUserPointer())->collider;
    const auto stored = results.first(static_cast<std::size_t>(count));
    if (count < static_cast<int>(results.size()) &&
        std::find(stored.begin(), stored.end(), collider) == stored.end())
        results[static_cast<std::size_t>(count++)] = collider;
    return 0;
}

int PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::span<Collider*> results,
                                int layerMask) {
    if (results.empty() || !(radius >= 0) || !position.isFinite())
        return 0;
    JoinPending();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(position)));
    OverlapGather gather(results, layerMask);
    gather.query = &probe;
    m_Bullet->world.contactTest(&probe, gather);
    return gather.count;
}

}  // namespace engine::detail
