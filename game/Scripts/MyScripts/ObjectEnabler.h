#pragma once
// Switches on, when its scene starts, the object whose index a preference key holds: how a
// choice made in the menu reaches a play scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

class ObjectEnabler : public engine::Component {
public:
    /// The preference key that holds the index.
    std::string PlayerPrefStringOfTheObject;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;

    /// Switches on the object at the stored index (the first when the key is missing or holds
    /// no index of the list); switches nothing off.
    void Start() override;
};
