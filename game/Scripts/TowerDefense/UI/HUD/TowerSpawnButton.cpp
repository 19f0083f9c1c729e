/*
 * Shows a tower's price and icon and switches the buy button on or off as the level's currency
 * changes. InitializeButton stores the tower and the currency and subscribes to both the currency
 * and refused presses. Taps and drags are passed on as events that carry the tower.
 */
#include "Scripts/TowerDefense/UI/HUD/TowerSpawnButton.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"

#include "engine/core/Log.h"

#include <string>

namespace TowerDefense::UI::HUD {

void TowerSpawnButton::Awake() {
    m_RectTransform = GetComponent<engine::RectTransform>();
}

void TowerSpawnButton::InitializeButton(Towers::Tower& tower) {
    m_Tower = tower;
    Towers::TowerLevel* first = tower.LevelTemplate(0);
    // Without a first level only the price and icon are left unset; the subscriptions below are
    // still made.
    if (!first) {
        engine::Log::Warning("[Tower Spawn Button] No level data for tower");
    } else {
        if (buttonText)
            buttonText->set_text(std::to_string(first->cost()));
        if (towerIcon && first->levelData)
            towerIcon->sprite = first->levelData->icon;
    }
    if (Level::LevelManager* level = Level::LevelManager::instance()) {
        m_Currency = &level->currency();
        m_CurrencyChanged = m_Currency->currencyChanged.Subscribe([this] { UpdateButton(); });
    } else {
        engine::Log::Warning("[Tower Spawn Button] No level manager to get currency object");
    }
    // Switched off, the button is the tower the currency cannot pay.
    if (buyButton) {
        m_ClickRefused = buyButton->clickRefused.Subscribe([this] {
            // Tested when the press comes, since the handler is also set when no currency was
            // found.
            if (m_Tower && m_Currency)
                m_Tower->CheckAffordable(*m_Currency, Towers::Tower::Purchase::Build);
        });
    }
    // Sets the starting state, because the event reports only later changes.
    UpdateButton();
}

void TowerSpawnButton::UpdateButton() {
    if (!m_Currency || !m_Tower || !buyButton)
        return;
    const bool affordable = m_Currency->CanAfford(m_Tower->purchaseCost());
    // Acts only when the state flips: at a price of 50, falling from 60 to 55 changes nothing, and
    // falling to 45 switches the button off and recolours the icon.
    if (affordable && !buyButton->interactable()) {
        buyButton->set_interactable(true);
        if (energyIcon)
            energyIcon->color = energyDefaultColor;
    } else if (!affordable && buyButton->interactable()) {
        buyButton->set_interactable(false);
        if (energyIcon)
            energyIcon->color = energyInvalidColor;
    }
}

void TowerSpawnButton::OnDrag(engine::PointerEventData& eventData) {
    // Raised for every drag event outside the button, not just the first, so listeners have to
    // accept repeats. A missing rectangle counts as outside.
    if (!m_RectTransform ||
        !m_RectTransform->ContainsScreenPoint({eventData.position.x, eventData.position.y, 0}))
        draggedOff.Raise(m_Tower.get());
}

void TowerSpawnButton::OnClick() {
    buttonTapped.Raise(m_Tower.get());
}

}  // namespace TowerDefense::UI::HUD
