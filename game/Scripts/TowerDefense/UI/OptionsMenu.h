#pragma once
// The options page: the three volumes (kept in the save file through the save-data manager),
// the graphics quality level, the post-processing switch and the look sensitivity (kept in the
// preference store). It reads its values each time it is shown and saves the volumes each
// time it is hidden; the other settings are stored the moment their control changes.

#include "Scripts/Core/Data/GameManagerBase.h"
#include "Scripts/Core/UI/SimpleMainMenuPage.h"

#include "engine/ui/Controls.h"

namespace TowerDefense::UI {

class OptionsMenu : public Core::UI::SimpleMainMenuPage {
public:
    static constexpr int kDefaultQualityShown = 2;
    static constexpr int kDefaultQualityApplied = 0;
    static constexpr float kDefaultLookSensitivity = 5;

    // Volumes 0..1, each optional.
    engine::Ref<engine::Slider> masterSlider;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Slider> musicSlider;
    // Required: a page without them logs an error and leaves them out.
    engine::Ref<engine::Slider> touchSensitivitySlider;
    engine::Ref<engine::Dropdown> quailtyDropDown;

    /// With the save-data manager: the sliders show the saved volumes, the dropdown the stored
    /// level, the stored level is applied and the sensitivity slider shows its stored value.
    /// Then the page shows.
    void Show() override;
    /// Saves the sliders' volumes, then hides. A missing slider keeps its saved volume.
    void Hide() override;

    // Bound to the controls.
    /// The mixer follows the sliders at once; they are saved when the page hides.
    void UpdateVolumes();
    void LookSensitivity(float value);
    void PostProcessingToggle(bool value);
    void QuailtySettings(int value);

    /// Each slider's value, 1 for a slider that is not there.
    Core::Data::Volumes GetSliderVolumes() const;

private:
    /// Each slider's value, `missing`'s for a slider that is not there.
    Core::Data::Volumes SliderVolumesOr(const Core::Data::Volumes& missing) const;
    /// False (and logged) when a required control is not set.
    bool Has(bool present, const char* field) const;
};

}  // namespace TowerDefense::UI
