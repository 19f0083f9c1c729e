/*
 * Keeps the sets in step with which stars and things are enabled, and clears things after a delay.
 * Disable goes through Utility::Invoke to Clear, which deactivates the object, and OnDisable then
 * takes the thing out of its set.
 */
#include "Scripts/RuntimeCollection/Collectibles.h"

#include "engine/core/Random.h"

namespace {
// The action is taken by value so that the coroutine owns it across the wait; a reference could
// dangle by then.
engine::Routine RunAfter(std::function<void()> action, float delay) {
    co_await engine::Seconds(delay);
    action();
}
}  // namespace

void Star::OnEnable() {
    RuntimeSet->Add(this);
}

void Star::OnDisable() {
    if (RuntimeSet)
        RuntimeSet->Remove(this);
}

void Thing::OnEnable() {
    runtimeSet->Add(this);
}

void Thing::OnDisable() {
    if (runtimeSet)
        runtimeSet->Remove(this);
}

void Thing::Disable(int delay) {
    Utility::Invoke(
        *this, [this] { Clear(); }, static_cast<float>(delay));
}

void Thing::Clear() {
    const engine::Vector3 position = transform().position();
    // Each piece lands at a random offset of at most one unit from the thing.
    for (const auto& prefab : spawnOnDisable) {
        if (!prefab)
            continue;
        // Placed as it is made, so its creation steps see where it stands.
        engine::Instantiate(*prefab, position + engine::Random::insideUnitSphere(),
                            engine::Quaternion::identity());
    }
    gameObject().SetActive(false);
}

void Utility::Invoke(engine::Component& component, std::function<void()> action, float delay) {
    component.StartRoutine(RunAfter(std::move(action), delay));
}
