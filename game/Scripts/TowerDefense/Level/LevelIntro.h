#pragma once
// What keeps a tower-defense level in its intro until it reports completion.

#include "Scripts/Core/Utilities/Timer.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <memory>

namespace TowerDefense::Level {

class LevelIntro : public engine::Component {
public:
    engine::Event<> introCompleted;

protected:
    LevelIntro() = default;
    void SafelyCallIntroCompleted() { introCompleted.Raise(); }
};

/// Completes its intro once `time` seconds of game time have passed.
class TimedLevelIntro : public LevelIntro {
public:
    float time = 5;

    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<Core::Utilities::Timer> m_Timer;
    bool m_Done = false;
};

}  // namespace TowerDefense::Level
