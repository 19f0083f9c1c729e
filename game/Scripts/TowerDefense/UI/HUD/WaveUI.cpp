/*
 * Shows the canvas and writes the wave number whenever the wave changes, and copies the wave's
 * progress to the fill image on each update. The wave manager is looked up at every use, and
 * without one the display is left as it is.
 */
#include "Scripts/TowerDefense/UI/HUD/WaveUI.h"

#include "Scripts/TowerDefense/Level/LevelManager.h"
#include "Scripts/TowerDefense/Level/WaveManager.h"

#include <fmt/format.h>

namespace TowerDefense::UI::HUD {
namespace {

Level::WaveManager* Waves() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? level->waveManager() : nullptr;
}

}  // namespace

void WaveUI::Start() {
    m_Canvas = gameObject().GetComponent<engine::Canvas>();
    if (m_Canvas)
        m_Canvas->set_enabled(false);
    Level::WaveManager* waves = Waves();
    if (!waves)
        return;
    // Read once, so the number after the slash stays fixed even if the manager's total changes
    // later.
    m_TotalWaves = waves->totalWaves();
    m_WaveChanged = waves->waveChanged.Subscribe([this] { UpdateDisplay(); });
}

void WaveUI::UpdateDisplay() {
    Level::WaveManager* waves = Waves();
    if (!waves)
        return;
    if (m_Canvas)
        m_Canvas->set_enabled(true);
    if (display)
        display->set_text(fmt::format("{0}/{1}", waves->waveNumber(), m_TotalWaves));
}

void WaveUI::Update() {
    if (Level::WaveManager* waves = Waves(); waves && waveFillImage)
        waveFillImage->fillAmount = waves->waveProgress();
}

}  // namespace TowerDefense::UI::HUD
