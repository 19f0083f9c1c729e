// Scene objects: creation, lookup, activation, components.
#include "core/EngineInternal.h"
#include "core/Lifecycle.h"
#include "core/SceneSystem.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), m_Scene(scene) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Scene* scene =
        parent ? parent->gameObject().m_Scene : &Engine::Current().scenes().creationScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene));
    // Taken before the pointer is moved into its owner's list; the object itself stays where it is
    // on the heap.
    GameObject& ref = *object;
    if (parent) {
        ref.m_Transform.m_Parent = parent;
        parent->m_Children.push_back(std::move(object));
    } else {
        scene->m_Roots.push_back(std::move(object));
    }
    // Set directly, without RefreshObjectTree, as no component is attached yet that would need
    // switching.
    ref.m_ActiveInHierarchy = !parent || parent->gameObject().m_ActiveInHierarchy;
    return ref;
}

// Returns the first match in the walk's order, or null. Inactive and destroyed objects are passed
// over.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.alive() && o.activeInHierarchy() && o.name() == name)
            found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.alive() && o.activeInHierarchy() && o.m_Tag == tag)
            found = &o;
    });
    return found;
}

// Changes only the object's own flag. Under an inactive parent the object stays inactive until the
// parent is switched on.
void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    detail::EngineOf(*this).lifecycle().RefreshObjectTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner and the list entry must be in place before Attached, which may run Awake at once.
    component->m_GameObject = this;
    Component& c = *component;
    m_Components.push_back(std::move(component));
    detail::EngineOf(*this).lifecycle().Attached(c);
}

Scene::~Scene() = default;

}  // namespace engine
