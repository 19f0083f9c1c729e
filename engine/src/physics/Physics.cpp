/*
 * Connects bodies, colliders and the static queries to the collision world, and keeps the layer
 * names. Components use the world of their own engine, while the static Physics functions use the
 * current engine's. The names live in the platform state, apart from any world. A collider leaves
 * in two stages: OnDisable takes it out of the world, and OnDestroy gives up its slot and shape as
 * well.
 */
#include "engine/physics/Physics.h"

#include "core/EngineInternal.h"
#include "physics/PhysicsWorld.h"
#include "platform/PlatformState.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

void LayerMask::NameLayer(int layer, std::string name) {
    if (layer < 0 || layer >= kLayers) {
        Log::Error(fmt::format("There is no layer {} to name '{}'", layer, name));
        return;
    }
    detail::CurrentPlatform().layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so an empty name would match the first of them.
    if (name.empty())
        return -1;
    const auto& names = detail::CurrentPlatform().layerNames;
    for (std::size_t layer = 0; layer < names.size(); ++layer) {
        if (names[layer] == name)
            return static_cast<int>(layer);
    }
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Unknown names are skipped without a message. Layers 0 and 3 give 1 | 8 = 9, and no known
        // name gives 0, which finds nothing.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

// Bodies and colliders join the collision world while they are switched on.
void Rigidbody::OnEnable() {
    detail::EngineOf(*this).physicsWorld().Add(*this);
}

void Rigidbody::OnDisable() {
    // Colliders that were attached to this body look for another one above them at the next step.
    detail::EngineOf(*this).physicsWorld().Remove(*this);
}

void Collider::OnEnable() {
    detail::EngineOf(*this).physicsWorld().Add(*this);
}

void Collider::OnDisable() {
    // The slot and the ignored pairs are kept, so both still hold when it is switched on again.
    detail::EngineOf(*this).physicsWorld().Remove(*this);
}

void Collider::OnDestroy() {
    detail::EngineOf(*this).physicsWorld().Release(*this);
}

// After OnDestroy the slot is already -1 and nothing is left to release. The engine may be gone by
// now, hence the check.
Collider::~Collider() {
    // A collider that was never created (a template's) may still have been asked a query.
    if (m_Slot >= 0 && Engine::Exists())
        Engine::Current().physicsWorld().Release(*this);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    // Works on a switched-off collider too. The position itself comes back when it lies inside the
    // shape, or when the shape is not convex, as with a mesh or terrain.
    return detail::EngineOf(*this).physicsWorld().ClosestPoint(*this, position);
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    // Tests this collider alone, switched on or not, and without a layer mask.
    return detail::EngineOf(*this).physicsWorld().Raycast(*this, ray, maxDistance);
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
    // The direction need not have unit length; a zero direction or a distance that is not positive
    // finds nothing.
    return Engine::Current().physicsWorld().Raycast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask) {
    return Engine::Current().physicsWorld().SphereCast(origin, radius, direction, maxDistance,
                                                       layerMask);
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                   int layerMask) {
    // Returns how many entries were written; those after them keep their old contents.
    return Engine::Current().physicsWorld().OverlapSphere(position, radius, results, layerMask);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Both colliders remember the pair, so it may be set before either is switched on.
    Engine::Current().physicsWorld().IgnoreCollision(a, b, ignore);
}

}  // namespace engine
