#include "engine/Physics.h"

#include "engine/Engine.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
constexpr std::pair<std::string_view, int> kLayers[] = {
    {"Default", 0}, {"TransparentFX", 1},        {"Ignore Raycast", 2},
    {"UI", 5},      {"CharacterSelectionUI", 8}, {"Water", 20},
};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [text, layer] : kLayers) {
        if (text == name)
            return layer;
    }
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void Physics::EnterTrigger(Collider& trigger, Collider& other) {
    Engine::Current().QueueContact(Engine::ContactKind::TriggerEnter, trigger, other);
}

void Physics::ExitTrigger(Collider& trigger, Collider& other) {
    Engine::Current().QueueContact(Engine::ContactKind::TriggerExit, trigger, other);
}

void Physics::Collide(Collider& a, Collider& b, std::vector<ContactPoint> contacts,
                      Vector3 relativeVelocity) {
    Engine::Current().QueueContact(Engine::ContactKind::CollisionEnter, a, b, std::move(contacts),
                                   relativeVelocity);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    return position;
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Vector3 c = transform().position() + center;
    const Vector3 offset = position - c;
    const float distance = offset.magnitude();
    return distance <= radius ? position : c + offset * (radius / distance);
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
    const Vector3 c = transform().position() + center;
    const float half = std::max(0.0f, height / 2 - radius);
    const Vector3 axis =
        direction == 0 ? Vector3{1, 0, 0} : (direction == 2 ? Vector3{0, 0, 1} : Vector3::up());
    const float along = std::clamp(Vector3::Dot(position - c, axis), -half, half);
    const Vector3 onAxis = c + axis * along;
    const Vector3 offset = position - onAxis;
    const float distance = offset.magnitude();
    return distance <= radius ? position : onAxis + offset * (radius / distance);
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    const Vector3 c = transform().position() + center;
    const Vector3 half = Vector3::Scale(size, transform().lossyScale()) * 0.5f;
    return {std::clamp(position.x, c.x - half.x, c.x + half.x),
            std::clamp(position.y, c.y - half.y, c.y + half.y),
            std::clamp(position.z, c.z - half.z, c.z + half.z)};
}

}  // namespace engine
