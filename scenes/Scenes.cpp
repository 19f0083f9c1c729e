#include "Scenes.h"

#include "engine/Engine.h"

namespace scenes {

void RegisterMissions(engine::Engine& engine);

void RegisterAll(engine::Engine& engine) {
    RegisterMissions(engine);
}

}  // namespace scenes
