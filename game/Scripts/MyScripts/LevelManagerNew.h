#pragma once
// The state machine of a mission scene: the level's state and the count of enemies (or
// objectives) still standing. Scene data binds objective pieces to Win, Lose and the enemy
// count operations; the end screen listens to levelCompleted and levelFailed.

#include "Scripts/Core/Economy/Currency.h"
#include "Scripts/Core/Utilities/Singleton.h"
#include "Scripts/MyScripts/MyLevelState.h"

#include "engine/core/Event.h"

#include <memory>

class LevelManagerNew : public Core::Utilities::Singleton<LevelManagerNew> {
public:
    // Editor data.
    int startingCurrency = 0;
    bool alwaysGainCurrency = false;  // read by nothing

    int numberOfEnemies() const { return m_NumberOfEnemies; }
    MyLevelState levelState() const { return m_LevelState; }
    /// The level currency, made at creation; nothing in the mission levels spends it.
    Core::Economy::Currency* currency() const { return m_Currency.get(); }
    int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
    int numberOfHomeBases() const { return m_NumberOfHomeBases; }
    bool isGameOver() const {
        return m_LevelState == MyLevelState::Lose || m_LevelState == MyLevelState::Win;
    }

    engine::Event<> levelCompleted;
    engine::Event<> levelFailed;
    /// (old state, new state)
    engine::Event<MyLevelState, MyLevelState> levelStateChanged;
    /// The count just written.
    engine::Event<int> numberOfEnemiesChanged;
    engine::Event<> homeBaseDestroyed;  // never raised

    void Awake() override;
    void Start() override;
    /// Keeps the registration: a destroyed level manager reads as absent anyway, and the next
    /// mission scene's manager registers itself.
    void OnDestroy() override {}

    // Bound in scene data.
    virtual void IncrementNumberOfEnemies();
    virtual void Win();
    virtual void Lose();
    virtual void DecrementNumberOfEnemies();
    virtual void BuildingCompleted();
    float GetAllHomeBasesHealth() const { return 0.0f; }

protected:
    virtual void IntroCompleted();
    virtual void OnSpawningCompleted();
    /// The one place the state is written.
    virtual void ChangeLevelState(MyLevelState newState);
    virtual void SafelyCallLevelCompleted();
    virtual void SafelyCallNumberOfEnemiesChanged();
    virtual void SafelyCallLevelFailed();

    void set_numberOfEnemies(int value) { m_NumberOfEnemies = value; }
    void set_levelState(MyLevelState value) { m_LevelState = value; }

private:
    int m_NumberOfEnemies = 0;
    MyLevelState m_LevelState = MyLevelState::Intro;
    std::unique_ptr<Core::Economy::Currency> m_Currency;
    int m_NumberOfHomeBasesLeft = 0;
    int m_NumberOfHomeBases = 0;
};
