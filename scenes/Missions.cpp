// Mission scenes.

#include "DemoObjective.h"
#include "Scenes.h"

#include "Scripts/MyScripts/LevelManagerNew.h"

#include "engine/Engine.h"

namespace scenes {
namespace {

void BuildMission1() {
    auto& level = engine::GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
    level.startingCurrency = 0;
    engine::Ref<LevelManagerNew> manager(level);

    // Three timed objectives. The level starts with one objective standing, so only the
    // second and third register themselves.
    const float seconds[] = {1.5f, 3.0f, 4.5f};
    for (int i = 0; i < 3; ++i) {
        auto& objective = engine::GameObject::Create("Objective" + std::to_string(i + 1))
                              .AddComponent<DemoObjective>();
        objective.secondsToComplete = seconds[i];
        if (i > 0)
            objective.registered.AddListener([manager] { manager->IncrementNumberOfEnemies(); });
        objective.completed.AddListener([manager] { manager->DecrementNumberOfEnemies(); });
    }
}

}  // namespace

void RegisterMissions(engine::Engine& engine) {
    engine.RegisterScene("Mission1", BuildMission1);
}

}  // namespace scenes
