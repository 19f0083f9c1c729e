/*
 * Counts scene starts in the preferences; the count stops at INT_MAX instead of overflowing.
 */
#include "Scripts/MyScripts/Services/RatingScript.h"

#include "engine/platform/Preferences.h"

#include <climits>

void RatingScript::Start() {
    const int opened = engine::PlayerPrefs::GetInt(kGameOpenedKey, 0);
    engine::PlayerPrefs::SetInt(kGameOpenedKey, opened < INT_MAX ? opened + 1 : opened);
}
