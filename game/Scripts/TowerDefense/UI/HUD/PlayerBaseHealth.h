#pragma once
// The readout of the home bases' health: the sum over every base, written again whenever any
// base's health changes.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphics.h"

#include <vector>

namespace TowerDefense::UI::HUD {

class PlayerBaseHealth : public engine::Component {
public:
    engine::Ref<engine::Text> display;

    void Start() override;
    void OnDestroy() override { m_Changed.clear(); }

protected:
    virtual void OnBaseDamaged();

private:
    /// The bases' total health when the level began.
    float m_MaxHealth = 0;
    std::vector<engine::Subscription> m_Changed;
};

}  // namespace TowerDefense::UI::HUD
