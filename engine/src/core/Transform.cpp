// Transforms: the hierarchy, world position, rotation and scale.
#include "core/EngineInternal.h"
#include "core/Lifecycle.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

// A transform without a parent is its own root.
Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    // The range is checked before the cast below, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= childCount())
        throw ArgumentException("Transform child out of bounds", "index");
    return m_Children[static_cast<std::size_t>(index)]->transform();
}

// Looks at direct children only and returns the first exact match in sibling order.
Transform* Transform::Find(std::string_view name) const {
    for (const auto& child : m_Children) {
        if (child->name() == name)
            return &child->transform();
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &other)
            return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root has no parent to list it, so its siblings are the roots of its scene.
    const auto& siblings = m_Parent ? m_Parent->m_Children : m_GameObject->m_Scene->m_Roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == m_GameObject)
            return static_cast<int>(i);
    }
    return -1;
}

// Rotating keeps the order of the others: B in A, B, C, D gives A, C, D, B.
void Transform::SetAsLastSibling() {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_GameObject->m_Scene->m_Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& o) { return o.get() == m_GameObject; });
    if (it != siblings.end())
        std::rotate(it, it + 1, siblings.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return;
    // A cycle would make every upward walk here endless, so it is refused before anything is
    // detached.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error(fmt::format("Can't move '{}' under its own child '{}'", m_GameObject->name(),
                               parent->gameObject().name()));
        return;
    }
    // The world pose has to be read while the old parent is still linked.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    Engine& e = detail::EngineOf(*m_GameObject);
    // From here the local pointer owns the object; a path that did not push it into a new list
    // would destroy it.
    std::unique_ptr<GameObject> owned = detail::Lifecycle::Detach(*m_GameObject);
    if (parent) {
        m_Parent = parent;
        parent->m_Children.push_back(std::move(owned));
        if (parent->m_GameObject->m_Scene != m_GameObject->m_Scene) {
            // Descendants carry their own scene pointer, so the whole subtree is updated. The
            // lambda receives itself as an argument in order to recurse.
            auto setScene = [scene = parent->m_GameObject->m_Scene](auto& self,
                                                                    GameObject& o) -> void {
                o.m_Scene = scene;
                for (auto& child : o.m_Transform.m_Children)
                    self(self, *child);
            };
            setScene(setScene, *m_GameObject);
        }
    } else {
        m_GameObject->m_Scene->m_Roots.push_back(std::move(owned));
    }
    // Scale is not compensated: the local scale stays, so lossyScale may change under the new
    // parent.
    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
    }
    e.physicsWorld().HierarchyChanged();
    e.lifecycle().RefreshObjectTree(*m_GameObject);
}

Vector3 Transform::position() const {
    if (!m_Parent)
        return m_LocalPosition;
    // Scale, then rotate, then translate: local (1, 0, 0) under an unrotated parent at (10, 0, 0)
    // with scale 2 lands at (12, 0, 0).
    return m_Parent->position() +
           m_Parent->rotation() * Vector3::Scale(m_Parent->lossyScale(), m_LocalPosition);
}

void Transform::set_position(Vector3 world) {
    if (!m_Parent) {
        m_LocalPosition = world;
        return;
    }
    const Vector3 local = m_Parent->rotation().inverse() * (world - m_Parent->position());
    const Vector3 s = m_Parent->lossyScale();
    // An axis with zero parent scale cannot be inverted, so its local coordinate becomes 0 instead
    // of a division by zero.
    m_LocalPosition = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                       s.z != 0 ? local.z / s.z : 0};
}

Quaternion Transform::rotation() const {
    return m_Parent ? m_Parent->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::set_rotation(Quaternion world) {
    m_LocalRotation = m_Parent ? m_Parent->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), m_LocalScale) : m_LocalScale;
}

}  // namespace engine
