/*
 * Moves settings between the page's controls, the save-data manager and the preference store.
 * Showing the page fills the controls and applies the stored quality level; hiding it hands the
 * slider volumes back to the manager. Without a manager both skip the settings, yet the page still
 * shows and hides. The handlers for sensitivity, post-processing and quality need no manager.
 */
#include "Scripts/TowerDefense/UI/OptionsMenu.h"

#include "Scripts/MyScripts/GlobalDefines.h"
#include "Scripts/TowerDefense/Game/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <fmt/format.h>

namespace TowerDefense::UI {
namespace {

using TowerDefense::Game::GameManager;

float ValueOr(const engine::Ref<engine::Slider>& slider, float missing) {
    return slider ? slider->value() : missing;
}

void ShowValue(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider)
        slider->set_value(value);
}

}  // namespace

// The caller skips the control on false, so an incomplete page still opens; the error is logged
// again at each Show.
bool OptionsMenu::Has(bool present, const char* field) const {
    if (!present)
        engine::Log::Error(fmt::format("[UI] {} has no {}; it is left out", DebugName(), field));
    return present;
}

void OptionsMenu::Show() {
    if (GameManager* save = GameManager::instance()) {
        // Held as a copy, so the sliders get the values read here even if setting one of them
        // changes the manager's volumes.
        const Core::Data::Volumes volumes = save->GetVolumes();
        ShowValue(masterSlider, volumes.master);
        ShowValue(sfxSlider, volumes.sfx);
        ShowValue(musicSlider, volumes.music);
        // The dropdown shows the stored level without acting on it: the page applies the
        // stored level itself, on its own default.
        if (Has(static_cast<bool>(quailtyDropDown), "quailtyDropDown")) {
            quailtyDropDown->SetValueWithoutNotify(
                engine::PlayerPrefs::GetInt(GlobalDefines::KEY_QUAILITY, kDefaultQualityShown));
        }
        // The two defaults count only until a level is stored; from then on both calls read the
        // same number.
        engine::QualitySettings::SetQualityLevel(
            engine::PlayerPrefs::GetInt(GlobalDefines::KEY_QUAILITY, kDefaultQualityApplied), true);
        if (Has(static_cast<bool>(touchSensitivitySlider), "touchSensitivitySlider")) {
            touchSensitivitySlider->set_value(engine::PlayerPrefs::GetFloat(
                GlobalDefines::KEY_SENSITIVITY, kDefaultLookSensitivity));
        }
    }
    SimpleMainMenuPage::Show();
}

void OptionsMenu::Hide() {
    if (GameManager* save = GameManager::instance()) {
        const Core::Data::Volumes volumes = SliderVolumesOr(save->GetVolumes());
        save->SetVolumes(volumes.master, volumes.sfx, volumes.music, true);
    }
    SimpleMainMenuPage::Hide();
}

void OptionsMenu::UpdateVolumes() {
    if (GameManager* save = GameManager::instance()) {
        const Core::Data::Volumes volumes = SliderVolumesOr(save->GetVolumes());
        save->SetVolumes(volumes.master, volumes.sfx, volumes.music, false);
    }
}

Core::Data::Volumes OptionsMenu::GetSliderVolumes() const {
    // Hide and UpdateVolumes do not save this result: they fall back on the saved volumes, so an
    // absent slider does not raise its volume to 1.
    return SliderVolumesOr({1, 1, 1});
}

Core::Data::Volumes OptionsMenu::SliderVolumesOr(const Core::Data::Volumes& missing) const {
    // The values are set by position, so their order must match the fields of Volumes. With only a
    // music slider, at 0.4, and 0.8, 0.6 and 0.5 in `missing`, the result is 0.8, 0.6 and 0.4.
    return {ValueOr(masterSlider, missing.master), ValueOr(sfxSlider, missing.sfx),
            ValueOr(musicSlider, missing.music)};
}

void OptionsMenu::LookSensitivity(float value) {
    engine::PlayerPrefs::SetFloat(GlobalDefines::KEY_SENSITIVITY, value);
}

void OptionsMenu::PostProcessingToggle(bool value) {
    engine::PlayerPrefs::SetInt(GlobalDefines::KEY_POSTPROCESSING, value ? 1 : 0);
}

// One number is both the level applied and the value the dropdown shows later, so the dropdown's
// options must stand in the order of the engine's quality levels.
void OptionsMenu::QuailtySettings(int value) {
    engine::QualitySettings::SetQualityLevel(value, true);
    engine::PlayerPrefs::SetInt(GlobalDefines::KEY_QUAILITY, value);
}

}  // namespace TowerDefense::UI
