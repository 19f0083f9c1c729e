#pragma once
// The tower-defense level's state machine: it owns the level currency, counts the live enemies,
// watches the home bases, starts the waves when building ends, and declares the level won or
// lost. Nothing of a level is saved.

#include "Scripts/Core/Economy/Currency.h"
#include "Scripts/Core/Utilities/Singleton.h"
#include "Scripts/TowerDefense/Economy/CurrencyGainer.h"
#include "Scripts/TowerDefense/Level/LevelIntro.h"
#include "Scripts/TowerDefense/Level/LevelState.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace Core::Health {
class DamageableBehaviour;
}

namespace TowerDefense::Towers::Data {
class TowerLibrary;
}

namespace TowerDefense::Level {

class PlayerHomeBase;
class WaveManager;

class LevelManager : public Core::Utilities::Singleton<LevelManager> {
public:
    engine::Ref<LevelIntro> intro;
    int startingCurrency = 0;
    Economy::CurrencyGainer currencyGainer;
    /// The income also runs in the intro and while building.
    bool alwaysGainCurrency = false;
    std::vector<engine::Ref<PlayerHomeBase>> homeBases;
    /// The towers this level offers.
    engine::Ref<Towers::Data::TowerLibrary> towerLibrary;
    /// The scenery, which ballistic projectiles ignore.
    std::vector<engine::Ref<engine::Collider>> environmentColliders;

    engine::Event<> levelCompleted;
    engine::Event<> levelFailed;
    engine::Event<LevelState, LevelState> levelStateChanged;
    engine::Event<int> numberOfEnemiesChanged;
    engine::Event<> homeBaseDestroyed;

    WaveManager* waveManager() const { return m_WaveManager.get(); }
    int numberOfEnemies() const { return m_NumberOfEnemies; }
    LevelState levelState() const { return m_LevelState; }
    /// Made when the manager is created.
    Core::Economy::Currency& currency() { return *m_Currency; }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    const std::vector<engine::Ref<PlayerHomeBase>>& playerHomeBases() const { return homeBases; }
    bool isGameOver() const {
        return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win;
    }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    virtual void IncrementNumberOfEnemies();
    virtual void DecrementNumberOfEnemies();
    /// Ends the building phase and starts the waves: only from the intro or while building, so
    /// the waves start once.
    virtual void BuildingCompleted();
    /// Building follows the intro only from the intro itself.
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    virtual void ChangeLevelState(LevelState newState);
    virtual void OnHomeBaseDestroyed(Core::Health::DamageableBehaviour& homeBase);
    /// The sum of the bases' current health.
    float GetAllHomeBasesHealth() const;

protected:
    virtual void SafelyCallLevelCompleted() { levelCompleted.Raise(); }
    virtual void SafelyCallNumberOfEnemiesChanged() {
        numberOfEnemiesChanged.Raise(m_NumberOfEnemies);
    }
    virtual void SafelyCallLevelFailed() { levelFailed.Raise(); }

private:
    engine::Ref<WaveManager> m_WaveManager;
    int m_NumberOfEnemies = 0;
    LevelState m_LevelState = LevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency =
        std::make_unique<Core::Economy::Currency>(0);
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;
    engine::Subscription m_SpawningCompleted;
    engine::Subscription m_IntroCompleted;
    std::vector<engine::Subscription> m_BaseDied;
};

}  // namespace TowerDefense::Level
