#pragma once
// Places a copy of an effect where it stands, then goes itself six seconds later; the copies
// stay.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

class SpawnParticleSpawn : public engine::Component {
public:
    engine::Ref<engine::Prefab> particalTemplate;

    void Spawn();
};
