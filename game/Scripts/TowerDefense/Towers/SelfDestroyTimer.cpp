#include "Scripts/TowerDefense/Towers/SelfDestroyTimer.h"

#include "Scripts/Core/Utilities/Poolable.h"

#include "engine/core/Engine.h"

namespace TowerDefense::Towers {

void SelfDestroyTimer::OnEnable() {
    timer.SetTime(time);
    timer.Reset();
    m_Ended = false;
}

void SelfDestroyTimer::Update() {
    if (!m_Ended)
        timer.Tick(engine::Engine::Current().deltaTime());
}

void SelfDestroyTimer::OnTimeEnd() {
    // Once per switching on: a copy that could not go back is not given back every frame.
    m_Ended = true;
    death.Invoke();
    Core::Utilities::Poolable::TryPool(gameObject());
}

}  // namespace TowerDefense::Towers
