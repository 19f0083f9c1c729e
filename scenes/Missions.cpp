// Mission scenes.

#include "DemoLevelEnd.h"
#include "DemoObjective.h"

#include "Scripts/MyScripts/LevelManagerNew.h"
#include "_Vantrel/Scripts/GameManager.h"

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace scenes {
namespace {

/// A mission of timed objectives: the side objectives count down the level's enemies, and the
/// last objective, the level's goal, wins it.
void BuildMission(const std::vector<float>& objectiveSeconds) {
    engine::GameObject::Create("_Vantrel").AddComponent<_Vantrel::GameManager>();

    auto& level = engine::GameObject::Create("LevelManager").AddComponent<LevelManagerNew>();
    engine::Ref<LevelManagerNew> manager(level);
    engine::GameObject::Create("LevelEnd").AddComponent<DemoLevelEnd>();

    const std::size_t goal = objectiveSeconds.size() - 1;
    for (std::size_t i = 0; i < objectiveSeconds.size(); ++i) {
        auto& objective =
            engine::GameObject::Create(i == goal ? "Goal" : "Objective" + std::to_string(i + 1))
                .AddComponent<DemoObjective>();
        objective.secondsToComplete = objectiveSeconds[i];
        if (i == goal) {
            // The level starts with one enemy standing: the goal, which ends it.
            objective.completed.AddListener([manager] { manager->Win(); });
        } else {
            objective.registered.AddListener([manager] { manager->IncrementNumberOfEnemies(); });
            objective.completed.AddListener([manager] { manager->DecrementNumberOfEnemies(); });
        }
    }
}

}  // namespace

void RegisterMissions(engine::Engine& engine) {
    engine.RegisterScene("Mission1", [] { BuildMission({1.5f, 3.0f, 4.5f}); });
    engine.RegisterScene("Mission2", [] { BuildMission({2.0f, 4.0f}); });
    engine.RegisterScene("Mission3", [] { BuildMission({1.0f, 2.0f, 3.0f, 4.0f}); });
    engine.RegisterScene("baby_wolf1", [] { BuildMission({2.0f, 3.0f}); });
}

}  // namespace scenes
