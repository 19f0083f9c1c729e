#pragma once
// The selected tower's panel beside the tower: its name and stats, the upgrade button (hidden at
// the top level, pressable while affordable, a press meanwhile being a refused purchase) and the
// sell button (hidden for a tower worth nothing). It follows the interface's selection and hides
// when the game is over.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI::HUD {

class TowerInfoDisplay;

class TowerUI : public engine::Component {
public:
    engine::Ref<engine::Text> towerName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> upgradeDescription;
    engine::Ref<engine::Button> sellButton;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<TowerInfoDisplay> towerInfoDisplay;
    /// Moved to the tower's screen point.
    engine::Ref<engine::RectTransform> panelRectTransform;
    std::vector<engine::Ref<engine::GameObject>> confirmationButtons;

    Towers::Tower* tower() const { return m_Tower.get(); }

    virtual void Show(Towers::Tower* tower);
    virtual void Hide();

    void Awake() override;
    void Start() override;
    void Update() override { AdjustPosition(); }
    void OnDisable() override;
    void OnDestroy() override;

    // Bound to the panel's buttons.
    void UpgradeButtonClick();
    void SellButtonClick();

protected:
    virtual void OnUISelectionChanged(Towers::Tower* tower);
    void AdjustPosition();
    void OnCurrencyChanged();

private:
    engine::Ref<engine::Camera> m_GameCamera;
    engine::Ref<Towers::Tower> m_Tower;
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Subscription m_CurrencyChanged;
    engine::Subscription m_SelectionChanged;
    engine::Subscription m_StateChanged;
    engine::Subscription m_UpgradeRefused;
};

}  // namespace TowerDefense::UI::HUD
