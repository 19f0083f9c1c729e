/*
 * Turns earned experience into levels and keeps the slider, the level text, the animal's shape and
 * the preferences in step. Awake loads the stored values into the shared asset, and Start applies
 * the bone preset and turns the requirement table into running totals. After that, AddXP is the
 * way in: it adds, levels up as often as the experience allows, then refreshes the display and
 * saves. The limits come from the two lists, so changing the length of either can change the
 * highest level.
 */
#include "InfiniteLevelUpSystem.h"

#include "Scripts/Core/Economy/SaturatingMath.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Tween.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float kSliderGlideSeconds = 0.5f;

}  // namespace

// The table entry is scaled by the factor to the power of level - 1: with a factor of 1.2 and a
// running total of 150 for level 2, the result is 1.2 * 150 = 180. Levels outside the table give
// 0.
int InfiniteLevelUpSystem::RequiredXP(int level) const {
    const int n = static_cast<int>(baseXPRequired.size());
    if (level < 1 || level - 1 >= n)
        return 0;
    // Single precision, as the table was tuned with; the product rounds half to even.
    const float factor = std::pow(xpIncreaseFactor, static_cast<float>(level - 1));
    const float product =
        factor * static_cast<float>(baseXPRequired[static_cast<std::size_t>(level - 1)]);
    const double rounded = std::nearbyint(static_cast<double>(product));
    // Written as a negated "less than" so that NaN lands here too. The cast below would be
    // undefined for NaN or for a value too large for int.
    if (!(rounded < static_cast<double>(std::numeric_limits<int>::max())))
        return std::isnan(rounded) ? 0 : std::numeric_limits<int>::max();
    return rounded < 0 ? 0 : static_cast<int>(rounded);
}

int InfiniteLevelUpSystem::GetRequiredXP() const {
    return xpAndCurrentLevel ? RequiredXP(xpAndCurrentLevel->currentLevel) : 0;
}

int InfiniteLevelUpSystem::highestLevel() const {
    const int withRequirement = static_cast<int>(baseXPRequired.size());
    // Presets are indexed by the level itself, so the last index is the limit: 5 requirements and
    // 4 presets give min(5, 3) = 3.
    const int withPreset = static_cast<int>(BonePreset.size()) - 1;
    return std::max(1, std::min(withRequirement, withPreset));
}

void InfiniteLevelUpSystem::Awake() {
    LoadData();
    UpdateUI();
}

void InfiniteLevelUpSystem::Start() {
    UpdateUI();
    BlendBones();
    // Sums in place, so {100, 50, 25} becomes {100, 150, 175}. It must run just once per table, as
    // a second pass would add the totals up again.
    for (std::size_t k = 1; k < baseXPRequired.size(); ++k)
        baseXPRequired[k] = Core::Economy::SaturatingAdd(baseXPRequired[k - 1], baseXPRequired[k]);
}

void InfiniteLevelUpSystem::AddXP(int xpAmount) {
    if (!xpAndCurrentLevel) {
        engine::Log::Warning("InfiniteLevelUpSystem has no xpAndCurrentLevel: experience is lost.");
        return;
    }
    XpAndCurrentLevel& data = *xpAndCurrentLevel;
    data.set_currentXP(Core::Economy::SaturatingAdd(data.currentXP(), xpAmount));
    // The top level has no next one: the experience keeps gathering there.
    while (data.currentLevel < highestLevel() && data.currentXP() >= GetRequiredXP())
        LevelUp();
    UpdateUI();
    SaveData();
}

// The caller must have checked xpAndCurrentLevel, as AddXP does. The level rises before
// GetRequiredXP is called because that method reads the current level. If level 2 asks for 180,
// then 200 gathered leaves 20, while 120 gives a negative difference that the setter stores as 0.
void InfiniteLevelUpSystem::LevelUp() {
    XpAndCurrentLevel& data = *xpAndCurrentLevel;
    const int gathered = data.currentXP();
    data.currentLevel += 1;
    // The new level's requirement, not the one just met.
    data.set_currentXP(Core::Economy::SaturatingSubtract(gathered, GetRequiredXP()));
    UpdateUI();
    engine::Log::Info(fmt::format("Level Up! New level: {}", data.currentLevel));
    BlendBones();
    if (LevelUpActionEvent.HasListeners())
        LevelUpActionEvent.Raise();
}

void InfiniteLevelUpSystem::BlendBones() {
    if (!xpAndCurrentLevel || !wolfTransform)
        return;
    const int level = xpAndCurrentLevel->currentLevel;
    if (level < 0 || level >= static_cast<int>(BonePreset.size()) ||
        !BonePreset[static_cast<std::size_t>(level)]) {
        engine::Log::Warning(fmt::format("No bone preset for level {}.", level));
        return;
    }
    BonePreset[static_cast<std::size_t>(level)]->SmoothBlendPreset(wolfTransform->transform());
}

void InfiniteLevelUpSystem::UpdateUI() {
    if (!xpAndCurrentLevel)
        return;
    const XpAndCurrentLevel& data = *xpAndCurrentLevel;
    if (xpText)
        xpText->set_text(std::to_string(data.currentLevel));
    if (!xpSlider)
        return;
    const int required = GetRequiredXP();
    // The top level has no next one to fill towards, whatever its table entry: it stands full.
    const float target =
        required > 0 && data.currentLevel < highestLevel()
            ? std::clamp(static_cast<float>(data.currentXP()) / static_cast<float>(required), 0.0f,
                         1.0f)
            : 1.0f;
    // The callbacks capture the slider's Ref instead of this, so the glide does not depend on the
    // component, and they report false once the slider is gone.
    const engine::Ref<engine::Slider> slider = xpSlider;
    engine::To(
        [slider](float& value) {
            if (!slider)
                return false;
            value = slider->value();
            return true;
        },
        [slider](float value) {
            if (!slider)
                return false;
            slider->set_value(value);
            return true;
        },
        target, kSliderGlideSeconds, engine::Ease::OutCubic);
}

void InfiniteLevelUpSystem::SaveData() {
    if (!xpAndCurrentLevel)
        return;
    engine::PlayerPrefs::SetInt(kLevelKey, xpAndCurrentLevel->currentLevel);
    engine::PlayerPrefs::SetInt(kXPKey, xpAndCurrentLevel->currentXP());
}

void InfiniteLevelUpSystem::LoadData() {
    if (!xpAndCurrentLevel)
        return;
    XpAndCurrentLevel& data = *xpAndCurrentLevel;
    if (engine::PlayerPrefs::HasKey(kLevelKey)) {
        const int stored = engine::PlayerPrefs::GetInt(kLevelKey);
        // highestLevel() is never below 1, which keeps the clamp's bounds in order. With a highest
        // level of 5, a stored 0 becomes 1 and a stored 9 becomes 5.
        data.currentLevel = std::clamp(stored, 1, highestLevel());
        if (data.currentLevel != stored) {
            engine::Log::Warning(fmt::format("Stored level {} is out of 1 to {}: level {} is used.",
                                             stored, highestLevel(), data.currentLevel));
        }
    }
    if (engine::PlayerPrefs::HasKey(kXPKey))
        data.set_currentXP(engine::PlayerPrefs::GetInt(kXPKey));
}

// The next SaveData, for example through AddXP, writes the asset's values back under both keys.
void InfiniteLevelUpSystem::ResetData() {
    engine::PlayerPrefs::DeleteKey(kLevelKey);
    engine::PlayerPrefs::DeleteKey(kXPKey);
}
