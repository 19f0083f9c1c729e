#pragma once
// The level currency's readout: the amount in decimal, written again on every change.

#include "Scripts/Core/Economy/Currency.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphics.h"

#include <string>

namespace TowerDefense::UI::HUD {

class CurrencyUI : public engine::Component {
public:
    engine::Ref<engine::Text> display;
    /// Carried in the data; the amount is shown without it.
    std::string currencySymbol = "$";

    void Start() override;
    void OnDestroy() override { m_Changed.Reset(); }

protected:
    void UpdateDisplay();

private:
    Core::Economy::Currency* m_Currency = nullptr;
    engine::Subscription m_Changed;
};

}  // namespace TowerDefense::UI::HUD
