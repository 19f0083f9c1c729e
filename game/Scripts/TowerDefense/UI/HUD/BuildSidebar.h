#pragma once
// The build sidebar: one buy button for each tower of the level's library, in library order.
// A tap starts placing that tower (giving up a placement in progress); a drag off a button
// starts placing it with the ghost following the drag.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerSpawnButton;

class BuildSidebar : public engine::Component {
public:
    /// Carries a TowerSpawnButton.
    engine::Ref<engine::Prefab> towerSpawnButton;

    void Start() override;
    void OnDestroy() override { m_Subscriptions.clear(); }

    // Bound to the sidebar's own buttons.
    void StartWaveButtonPressed();
    void AddCurrency(int amount);

protected:
    void OnButtonTapped(Towers::Tower* tower);
    void OnButtonDraggedOff(Towers::Tower* tower);

private:
    std::vector<engine::Subscription> m_Subscriptions;
};

}  // namespace TowerDefense::UI::HUD
