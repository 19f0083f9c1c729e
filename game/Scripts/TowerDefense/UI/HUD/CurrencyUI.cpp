#include "Scripts/TowerDefense/UI/HUD/CurrencyUI.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"

#include "engine/core/Log.h"

#include <string>

namespace TowerDefense::UI::HUD {

void CurrencyUI::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        engine::Log::Error("[UI] No level manager to get currency from");
        return;
    }
    m_Currency = &level->currency();
    UpdateDisplay();
    // The currency lives with its level manager; the subscription goes with whichever goes first.
    m_Changed = m_Currency->currencyChanged.Subscribe([this] { UpdateDisplay(); });
}

void CurrencyUI::UpdateDisplay() {
    if (m_Currency && display)
        display->set_text(std::to_string(m_Currency->currentCurrency()));
}

}  // namespace TowerDefense::UI::HUD
