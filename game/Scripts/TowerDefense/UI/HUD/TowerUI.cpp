/*
 * Opens the panel for the selected tower, keeps it at the tower's screen point and closes it when
 * the selection is cleared or the game ends. Start makes the subscriptions that last until
 * OnDestroy, while the currency one is made by Show and dropped by Hide or OnDisable. Button
 * clicks are handed to GameUI, which works on its own selection. m_Tower is empty while nothing is
 * shown, and the handlers test it.
 */
#include "Scripts/TowerDefense/UI/HUD/TowerUI.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Towers/Tower.h"
#include "Scripts/TowerDefense/Towers/TowerLevel.h"
#include "Scripts/TowerDefense/UI/HUD/GameUI.h"
#include "Scripts/TowerDefense/UI/HUD/TowerInfoDisplay.h"

#include <algorithm>
#include <cctype>

namespace TowerDefense::UI::HUD {
namespace {

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Looked up on each call and null without a level manager, so callers test the result.
Core::Economy::Currency* LevelCurrency() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? &level->currency() : nullptr;
}

}  // namespace

void TowerUI::Awake() {
    m_Canvas = GetComponent<engine::Canvas>();
}

void TowerUI::Start() {
    m_GameCamera = engine::Camera::main();
    // Only the canvas is switched off, not the object, so the component can still react to a
    // selection while hidden.
    if (m_Canvas)
        m_Canvas->set_enabled(false);
    if (GameUI* ui = GameUI::instance()) {
        m_SelectionChanged = ui->selectionChanged.Subscribe(
            [this](Towers::Tower* tower) { OnUISelectionChanged(tower); });
        m_StateChanged = ui->stateChanged.Subscribe([this](GameUI::State, GameUI::State now) {
            if (now == GameUI::State::GameOver)
                Hide();
        });
    }
    // Switched off, the upgrade button is an upgrade the currency cannot pay.
    if (upgradeButton) {
        m_UpgradeRefused = upgradeButton->clickRefused.Subscribe([this] {
            // Both are looked at when the press comes, as the selection may have changed or been
            // cleared since Start.
            if (Core::Economy::Currency* currency = LevelCurrency(); m_Tower && currency)
                m_Tower->CheckAffordable(*currency, Towers::Tower::Purchase::Upgrade);
        });
    }
}

void TowerUI::Show(Towers::Tower* tower) {
    if (!tower)
        return;
    // Stored before AdjustPosition, which reads it; the canvas is enabled after that, so the panel
    // does not appear at the previous tower's place.
    m_Tower = *tower;
    AdjustPosition();
    if (m_Canvas)
        m_Canvas->set_enabled(true);
    // Set in both directions, so a button hidden for one tower returns for the next.
    if (sellButton)
        sellButton->gameObject().SetActive(tower->GetSellLevel(tower->currentLevel()) > 0);
    Core::Economy::Currency* currency = LevelCurrency();
    if (upgradeButton) {
        // Without a currency the button stays switched off.
        upgradeButton->set_interactable(currency &&
                                        currency->CanAfford(tower->GetCostForNextLevel()));
        const bool atTop = tower->isAtMaxLevel();
        upgradeButton->gameObject().SetActive(!atTop);
        if (!atTop && upgradeDescription) {
            // The text comes from the level being bought: a tower at level 0 shows the upgrade
            // text of level 1.
            if (Towers::TowerLevel* next = tower->LevelTemplate(tower->currentLevel() + 1))
                upgradeDescription->set_text(ToUpper(next->upgradeDescription()));
        }
    }
    if (currency)
        m_CurrencyChanged = currency->currencyChanged.Subscribe([this] { OnCurrencyChanged(); });
    if (towerInfoDisplay)
        towerInfoDisplay->Show(*tower);
    // Switched off on each Show, so one left on for the previous tower does not carry over.
    for (const engine::Ref<engine::GameObject>& button : confirmationButtons) {
        if (button)
            button->SetActive(false);
    }
}

void TowerUI::Hide() {
    // Once this is empty, AdjustPosition and the currency and refusal handlers do nothing.
    m_Tower.reset();
    if (GameUI* ui = GameUI::instance())
        ui->HideRadiusVisualizer();
    if (m_Canvas)
        m_Canvas->set_enabled(false);
    m_CurrencyChanged.Reset();
}

void TowerUI::AdjustPosition() {
    if (!m_Tower || !panelRectTransform || !m_GameCamera)
        return;
    const engine::Vector3 point = m_GameCamera->WorldToScreenPoint(m_Tower->position());
    panelRectTransform->transform().set_position({point.x, point.y, 0});
}

void TowerUI::OnUISelectionChanged(Towers::Tower* tower) {
    if (tower)
        Show(tower);
    else
        Hide();
}

void TowerUI::OnCurrencyChanged() {
    // Refreshes only whether the upgrade can be paid; the labels and the sell button wait for the
    // next Show.
    Core::Economy::Currency* currency = LevelCurrency();
    if (m_Tower && upgradeButton && currency)
        upgradeButton->set_interactable(currency->CanAfford(m_Tower->GetCostForNextLevel()));
}

void TowerUI::UpgradeButtonClick() {
    if (GameUI* ui = GameUI::instance())
        ui->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
    if (GameUI* ui = GameUI::instance())
        ui->SellSelectedTower();
}

void TowerUI::OnDisable() {
    // A disabled panel stops following the currency until Show subscribes again.
    m_CurrencyChanged.Reset();
}

void TowerUI::OnDestroy() {
    m_SelectionChanged.Reset();
    m_StateChanged.Reset();
    m_UpgradeRefused.Reset();
}

}  // namespace TowerDefense::UI::HUD
