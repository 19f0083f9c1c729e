/*
 * Runs a timer on game time that raises the intro's completion event once, after which Update no
 * longer ticks it.
 */
#include "Scripts/TowerDefense/Level/LevelIntro.h"

#include "engine/core/Engine.h"

namespace TowerDefense::Level {

void TimedLevelIntro::Awake() {
    m_Timer = std::make_unique<Core::Utilities::Timer>(time, [this] {
        m_Done = true;
        SafelyCallIntroCompleted();
    });
}

void TimedLevelIntro::Update() {
    if (!m_Done && m_Timer)
        m_Timer->Tick(engine::Engine::Current().deltaTime());
}

}  // namespace TowerDefense::Level
