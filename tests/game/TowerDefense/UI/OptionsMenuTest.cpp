// The options page: what it reads when shown and saves when hidden, the volumes the mixer
// follows while the sliders move, and the settings kept in the preference store.

#include "Scripts/TowerDefense/UI/OptionsMenu.h"

#include "Scripts/MyScripts/GlobalDefines.h"

#include "engine/core/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/support/MenuFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {
using engine::GameObject;
using engine::LogLevel;
using engine::PlayerPrefs;
using TowerDefense::UI::OptionsMenu;

// Drives the options page through the real menu and watches two side effects from outside: writes
// of the save file and changes of the quality level. Load binds the controls to the page's
// handlers, so moving a slider in a test takes the same path as in the menu.
class OptionsMenuTest : public gametests::MenuFixture {
protected:
    OptionsMenuTest() {
        listening = engine::AtomicFileWriter::fileWritten.Subscribe(
            [this](const std::filesystem::path& file, std::size_t) {
                // Other files may be written through the same writer, so only the one named "save"
                // is counted.
                if (file.filename() == "save")
                    ++saves;
            });
    }

    /// The menu with the options page's controls bound as the menu scene binds them.
    void Load(bool withSave = true, bool withSfxSlider = true) {
        LoadMenu(
            [this, withSfxSlider] {
                OptionsMenu& page = *menu->optionsMenu;
                // The listeners hold this handle by value, because they outlive the builder and
                // its local `page`.
                const engine::Ref<OptionsMenu> ref(page);
                auto slider = [&](const char* name, float max) -> engine::Slider& {
                    auto& s =
                        GameObject::Create(name, &page.transform()).AddComponent<engine::Slider>();
                    s.maxValue = max;
                    return s;
                };
                // The loop goes over the addresses of the page's own fields, so that assigning
                // through the pointer binds the page itself. The address also tells which field is
                // the effects slider.
                for (engine::Ref<engine::Slider>* volume :
                     {&page.masterSlider, &page.sfxSlider, &page.musicSlider}) {
                    if (volume == &page.sfxSlider && !withSfxSlider)
                        continue;
                    *volume = slider("Volume", 1);
                    (*volume)->onValueChanged.AddListener([ref](float) { ref->UpdateVolumes(); });
                }
                page.touchSensitivitySlider = slider("Look", 10);
                page.touchSensitivitySlider->onValueChanged.AddListener(
                    [ref](float value) { ref->LookSensitivity(value); });
                auto& quality = GameObject::Create("Quality", &page.transform())
                                    .AddComponent<engine::Dropdown>();
                // Options are added in the engine's order, which makes the dropdown's index the
                // quality level itself.
                for (const std::string& level : engine::QualitySettings::names())
                    quality.options.push_back(level);
                quality.onValueChanged.AddListener(
                    [ref](int level) { ref->QuailtySettings(level); });
                page.quailtyDropDown = quality;
            },
            withSave);
        // Listening starts after the menu has loaded, so `levels` holds only what the test's own
        // steps set.
        levels.clear();
        levelSet = engine::QualitySettings::levelSet.Subscribe(
            [this](int level) { levels.push_back(level); });
    }

    OptionsMenu& page() { return *menu->optionsMenu; }
    // The parameter must exist in the mixer, as the result is dereferenced unchecked.
    float Decibels(const char* parameter) const { return *mixer->GetFloat(parameter); }

    int saves = 0;
    std::vector<int> levels;
    // Both subscriptions are declared after `saves` and `levels`, so they are destroyed before the
    // members their handlers write to.
    engine::Subscription listening;
    engine::Subscription levelSet;
};

TEST_F(OptionsMenuTest, AFreshInstallShowsTheDefaults) {
    Load();
    menu->ShowOptionsMenu();
    EXPECT_TRUE(engine::IsShown(page()));
    EXPECT_EQ(page().quailtyDropDown->value(), 2);
    // A single entry shows that filling the dropdown does not go through its listener, which would
    // have added a 2.
    EXPECT_THAT(levels, ::testing::ElementsAre(0));
    EXPECT_FLOAT_EQ(page().touchSensitivitySlider->value(), 5);
    for (const auto* volume : {&page().masterSlider, &page().sfxSlider, &page().musicSlider})
        EXPECT_FLOAT_EQ((*volume)->value(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(OptionsMenuTest, ShowingReadsTheStoredSettingsAndTheSavedVolumes) {
    Load();
    // Stored after the load and before the page is shown, so the values can only appear if showing
    // reads them afresh. The three volumes differ, which would expose a slider filled from the
    // wrong one.
    PlayerPrefs::SetInt(GlobalDefines::KEY_QUAILITY, 4);
    PlayerPrefs::SetFloat(GlobalDefines::KEY_SENSITIVITY, 2.5f);
    save().SetVolumes(0.2f, 0.4f, 0.6f, true);
    menu->ShowOptionsMenu();
    EXPECT_EQ(page().quailtyDropDown->value(), 4);
    EXPECT_THAT(levels, ::testing::ElementsAre(4));
    EXPECT_FLOAT_EQ(page().touchSensitivitySlider->value(), 2.5f);
    EXPECT_FLOAT_EQ(page().masterSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(page().sfxSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(page().musicSlider->value(), 0.6f);
    // Showing leaves the stored level as it was.
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalDefines::KEY_QUAILITY), 4);
}

TEST_F(OptionsMenuTest, TheMixerFollowsTheSlidersAtOnceAndLeavingThePageSavesOnce) {
    Load();
    // Back needs an earlier page to return to.
    menu->ShowMainMenuScreen();
    menu->ShowOptionsMenu();
    // Drops any writes made while loading and showing, so the count covers the slider moves and
    // the exit alone.
    saves = 0;
    page().masterSlider->set_value(0.5f);
    page().musicSlider->set_value(0);
    // The curve is steeper than 20 * log10, which would give about -6.02 at 0.5. Its ends are -80
    // dB for 0 and 0 dB for 1.
    EXPECT_NEAR(Decibels("Master"), -12.13f, 0.01f);
    EXPECT_FLOAT_EQ(Decibels("Music"), -80);
    EXPECT_FLOAT_EQ(Decibels("Sfx"), 0);
    EXPECT_EQ(saves, 0);
    // The mixer has already moved, but the save keeps the old volume until the page is left.
    EXPECT_FLOAT_EQ(save().GetVolumes().master, 1);

    menu->Back();
    EXPECT_EQ(CurrentPage(), "MainMenuPage");
    EXPECT_EQ(saves, 1);
    const Core::Data::Volumes saved = save().GetVolumes();
    EXPECT_FLOAT_EQ(saved.master, 0.5f);
    EXPECT_FLOAT_EQ(saved.sfx, 1);
    EXPECT_FLOAT_EQ(saved.music, 0);
}

TEST_F(OptionsMenuTest, AMissingVolumeSliderKeepsItsSavedVolume) {
    Load(true, false);
    save().SetVolumes(0.3f, 0.4f, 0.5f, true);
    menu->ShowOptionsMenu();
    // Moving one slider updates all three mixer volumes, so the effects volume needs a source even
    // without its slider: the saved 0.4. Hiding the page then writes that same value back instead
    // of the 1 that GetSliderVolumes reports.
    page().masterSlider->set_value(0.8f);
    // The mixer keeps the saved effects volume, not 1.
    EXPECT_FLOAT_EQ(Decibels("Sfx"), Save::LogarithmicDbTransform(0.4f));
    page().Hide();
    const Core::Data::Volumes saved = save().GetVolumes();
    EXPECT_FLOAT_EQ(saved.master, 0.8f);
    EXPECT_FLOAT_EQ(saved.sfx, 0.4f);
    EXPECT_FLOAT_EQ(saved.music, 0.5f);
    // Read as volumes, a missing slider still counts as 1.
    EXPECT_FLOAT_EQ(page().GetSliderVolumes().sfx, 1);
}

TEST_F(OptionsMenuTest, WithoutTheSaveDataManagerOnlyThePageShowsAndHides) {
    Load(false);
    // The slider's listener runs here with no save data manager present. Showing the page must
    // then leave the controls alone: the slider stays at 0.3, the dropdown at 0, and no quality
    // level is set.
    page().masterSlider->set_value(0.3f);
    menu->ShowOptionsMenu();
    EXPECT_TRUE(engine::IsShown(page()));
    EXPECT_FLOAT_EQ(page().masterSlider->value(), 0.3f);
    EXPECT_EQ(page().quailtyDropDown->value(), 0);
    EXPECT_THAT(levels, ::testing::IsEmpty());
    page().Hide();
    EXPECT_FALSE(engine::IsShown(page()));
    EXPECT_EQ(saves, 0);
}

// Unlike the volumes, these settings do not wait for the page to be hidden.
TEST_F(OptionsMenuTest, TheOtherSettingsAreStoredTheMomentTheyChange) {
    Load();
    menu->ShowOptionsMenu();
    page().quailtyDropDown->set_value(5);
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalDefines::KEY_QUAILITY), 5);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
    page().touchSensitivitySlider->set_value(7.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(GlobalDefines::KEY_SENSITIVITY), 7.5f);
    // Switching on a second time proves that a stored 0 is overwritten. The fallback of -1 tells
    // "never stored" apart from "off".
    for (const bool on : {true, false, true}) {
        page().PostProcessingToggle(on);
        EXPECT_EQ(PlayerPrefs::GetInt(GlobalDefines::KEY_POSTPROCESSING, -1), on ? 1 : 0);
    }
}

// The stored 40 is past the end of the list, so both the dropdown and the engine get the last
// level, 5, and a warning names the odd value.
TEST_F(OptionsMenuTest, AnOddStoredQualityIsShownAndAppliedWithinTheList) {
    Load();
    PlayerPrefs::SetInt(GlobalDefines::KEY_QUAILITY, 40);
    menu->ShowOptionsMenu();
    EXPECT_EQ(page().quailtyDropDown->value(), 5);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "There is no quality level 40"));
}

TEST_F(OptionsMenuTest, APageWithoutItsRequiredControlsSaysSoAndStillShows) {
    // No controls are bound this time. Both errors must appear, so the first missing control may
    // not cut the check short or keep the page from showing.
    LoadMenu();
    menu->ShowOptionsMenu();
    EXPECT_TRUE(engine::IsShown(page()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no quailtyDropDown"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no touchSensitivitySlider"));
}

}  // namespace
