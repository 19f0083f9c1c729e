/*
 * Lets a UI control write one integer preference directly.
 */
#include "Scripts/MyScripts/PlayerPrefIntSet.h"

#include "engine/platform/Preferences.h"

void PlayerPrefIntSet::ValueChange(int value) {
    engine::PlayerPrefs::SetInt(prefParameter, value);
    engine::PlayerPrefs::Save();
}
