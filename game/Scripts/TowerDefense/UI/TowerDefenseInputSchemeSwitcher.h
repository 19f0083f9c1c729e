#pragma once
// The scheme switcher of a tower-defense level: while the in-level interface is paused the
// current scheme is off and no other takes over; any other state switches it back on.

#include "Scripts/Core/Input/InputScheme.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"

#include "engine/core/Event.h"

namespace TowerDefense::UI {

class TowerDefenseInputSchemeSwitcher : public Core::Input::InputSchemeSwitcher {
public:
    /// The interface is paused; false without one.
    bool isPaused() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_StateChanged.Reset(); }

private:
    void OnStateChanged(HUD::GameUI::State previous, HUD::GameUI::State current);

    engine::Subscription m_StateChanged;
};

}  // namespace TowerDefense::UI
