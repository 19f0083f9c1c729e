#pragma once
// Scene objects: a name, tag, layer, active flag, a transform in a hierarchy, and components.
// A scene owns its root objects; each object owns its children and its components.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Scene;

/// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_GameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform* parent() const { return m_Parent; }
    Transform& root();
    /// Moves the object under `parent` (nullptr: a root of its scene). With
    /// `worldPositionStays` the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const;
    /// The direct child with this name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    /// The position among its parent's children (or its scene's roots).
    int GetSiblingIndex() const;
    /// Moves it after its last sibling.
    void SetAsLastSibling();

    Vector3 localPosition() const { return m_LocalPosition; }
    void set_localPosition(Vector3 p) { m_LocalPosition = p; }
    Quaternion localRotation() const { return m_LocalRotation; }
    void set_localRotation(Quaternion q) { m_LocalRotation = q; }
    Vector3 localScale() const { return m_LocalScale; }
    void set_localScale(Vector3 s) { m_LocalScale = s; }

    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    Vector3 lossyScale() const;
    /// The world direction of the local forward axis.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void set_forward(Vector3 direction) { set_rotation(Quaternion::LookRotation(direction)); }

private:
    friend class GameObject;
    friend class detail::Lifecycle;
    friend class detail::SceneSystem;

    GameObject* m_GameObject;
    Transform* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    Vector3 m_LocalPosition{};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale = Vector3::one();
};

class GameObject final : public Object {
public:
    /// A new object under `parent`, or a new root of the scene being built (during a scene
    /// load) or of the active scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);

    /// The first active object with this name in the loaded scenes, or nullptr.
    static GameObject* Find(std::string_view name);
    /// The first active object with this tag in the loaded scenes, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    const std::string& tag() const { return m_Tag; }
    void set_tag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void set_layer(int layer) { m_Layer = layer; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    /// Adds a component: its creation step runs at once (after the builder, during a scene
    /// load), then its enable step when the object is active.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (c->alive()) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_Components) {
            if (!c->alive())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        }
        return found;
    }

    /// This object's component or the first one found depth-first below it.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : m_Transform.m_Children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }

    /// This object's component or the nearest parent's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->parent()) {
            if (auto* found = t->gameObject().GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    /// The object template this object's tree was copied from (or is the template of), for
    /// roots made by Engine::Instantiate and Engine::TemplateOf; nullptr otherwise.
    const Prefab* sourcePrefab() const { return m_SourcePrefab; }
    bool destroyScheduled() const { return m_DestroyScheduled; }

private:
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::SceneSystem;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    Transform m_Transform{*this};
    Scene* m_Scene;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyScheduled = false;
    const Prefab* m_SourcePrefab = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

}  // namespace engine
