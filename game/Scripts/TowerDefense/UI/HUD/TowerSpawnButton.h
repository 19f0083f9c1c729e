#pragma once
// One buy button of the build sidebar: the tower's price and icon, pressable while the level
// currency affords the tower (a press meanwhile is a refused purchase). A tap raises
// buttonTapped; a drag that leaves the button raises draggedOff.

#include "Scripts/Core/Economy/Currency.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerSpawnButton : public engine::Component, public engine::IDragHandler {
public:
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Image> towerIcon;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Image> energyIcon;
    engine::Color energyDefaultColor;
    engine::Color energyInvalidColor;

    engine::Event<Towers::Tower*> buttonTapped;
    engine::Event<Towers::Tower*> draggedOff;

    Towers::Tower* tower() const { return m_Tower.get(); }

    void InitializeButton(Towers::Tower& tower);
    /// Bound to the button's click.
    void OnClick();

    void Awake() override;
    void OnDestroy() override {
        m_CurrencyChanged.Reset();
        m_ClickRefused.Reset();
    }
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void UpdateButton();

private:
    engine::Ref<Towers::Tower> m_Tower;
    Core::Economy::Currency* m_Currency = nullptr;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Subscription m_CurrencyChanged;
    engine::Subscription m_ClickRefused;
};

}  // namespace TowerDefense::UI::HUD
