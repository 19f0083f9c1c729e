#pragma once
// The counted objective pieces of a mission: stars, which rate the level at its end, and
// things, the objects a level asks the player to clear. Each is listed in its set while its
// object is enabled.

#include "Scripts/RuntimeCollection/RuntimeSet.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <functional>
#include <vector>

class Star;
class Thing;

class StarsRuntimeSet : public RuntimeSet<Star> {};
class ThingRuntimeSet : public RuntimeSet<Thing> {};

class Star : public engine::Component {
public:
    engine::Ref<StarsRuntimeSet> RuntimeSet;

    void OnEnable() override;
    void OnDisable() override;
};

class Thing : public engine::Component {
public:
    engine::Ref<ThingRuntimeSet> runtimeSet;
    /// Debris created when the thing is cleared.
    std::vector<engine::Ref<engine::Prefab>> spawnOnDisable;

    void OnEnable() override;
    void OnDisable() override;
    /// Clears the thing after `delay` seconds of game time.
    void Disable(int delay);

private:
    void Clear();
};

struct Utility {
    /// Runs `action` once, `delay` seconds of game time from now, in a routine on `component`.
    static void Invoke(engine::Component& component, std::function<void()> action, float delay);
};
