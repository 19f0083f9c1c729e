#pragma once
// A tower-defense level without towers: a pool manager, a level manager, the two sides'
// alignments, and targets that move where a test puts them, their velocity measured by the
// physics step.

#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/Core/Health/SimpleAlignment.h"
#include "Scripts/Core/Utilities/PoolManager.h"
#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace testsupport {

/// Moves its object at a steady velocity, a fixed step at a time, ahead of what measures it.
class Mover : public engine::Component {
public:
    engine::Vector3 velocity{};
    void FixedUpdate() override {
        transform().set_position(transform().position() +
                                 velocity * engine::Time::fixedDeltaTime());
    }
};

class WeaponsFixture : public EngineTest {
protected:
    using Targetable = ActionGameFramework::Health::Targetable;
    using Vector3 = engine::Vector3;

    WeaponsFixture()
        : defenders(engine.CreateAsset<Core::Health::SimpleAlignment>("Defenders")),
          enemies(engine.CreateAsset<Core::Health::SimpleAlignment>("Enemies")) {
        defenders.opponents.emplace_back(enemies);
        enemies.opponents.emplace_back(defenders);
    }

    void SetUp() override {
        LoadScene("Level", [this] {
            engine::GameObject::Create("Pools").AddComponent<Core::Utilities::PoolManager>();
            engine::GameObject& level = engine::GameObject::Create("LevelManager");
            level.AddComponent<TowerDefense::Level::WaveManager>();
            level.AddComponent<TowerDefense::Level::LevelManager>();
            Build();
        });
    }

    /// More of the scene, built with it.
    virtual void Build() {}

    /// A target of `side` (nullptr: none) with 100 health, a kinematic body and a sphere of
    /// radius 0.5, moving at `velocity`.
    Targetable& MakeTarget(const std::string& name, Vector3 position,
                           Core::Health::SimpleAlignment* side, Vector3 velocity = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().set_position(position);
        object.AddComponent<Mover>().velocity = velocity;
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        object.AddComponent<engine::SphereCollider>();
        auto& target = object.AddComponent<Targetable>();
        target.configuration.SetMaxHealth(100);
        target.configuration.Init();
        if (side != nullptr)
            target.configuration.alignment.objectReference = side;
        return target;
    }

    /// Runs frames until `done` or `limit` seconds have passed; whether it came true.
    bool RunUntil(const std::function<bool()>& done, float limit = 10) {
        for (float t = 0; t < limit; t += static_cast<float>(kFrameTime)) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    TowerDefense::Level::LevelManager& level() {
        return *TowerDefense::Level::LevelManager::instance();
    }

    Core::Health::SimpleAlignment& defenders;
    Core::Health::SimpleAlignment& enemies;
};

}  // namespace testsupport
