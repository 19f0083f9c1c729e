/*
 * Holds the preference keys as compile-time constants; the string, not the identifier, finds a
 * stored value, so changing a string loses sight of what was saved under it.
 */
#pragma once
// Preference keys of the settings.

struct GlobalDefines {
    static constexpr const char* KEY_PLAYER_GOLD = "KEY_PLAYER_GOLD";
    static constexpr const char* KEY_PLAYER_BEST_COUNT = "KEY_PLAYER_BEST_COUNT";
    static constexpr const char* KEY_SOUND = "SoundVol";
    static constexpr const char* KEY_MUSIC = "MusicVol";
    static constexpr const char* KEY_SENSITIVITY = "LookSensitivity";
    static constexpr const char* KEY_POSTPROCESSING = "PostProcessing";
    static constexpr const char* KEY_QUAILITY = "Quality";
};
