/*
 * Keeps a single character list alive across scenes and stores the chosen index in the
 * preferences.
 */
#include "_Vantrel/Scripts/Runner/CharacterManager.h"

#include "engine/platform/Preferences.h"

namespace _Vantrel {

void CharacterManager::Awake() {
    if (s_Instance) {
        engine::DestroyImmediate(gameObject());
        // Without this return the destroyed newcomer would replace the surviving list in
        // s_Instance.
        return;
    }
    s_Instance = engine::Ref<CharacterManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

int CharacterManager::CurrentCharacterIndex() const {
    // Reads 0, the first character, until a choice is stored.
    return engine::PlayerPrefs::GetInt(CURRENT_CHARACTER_KEY, 0);
}

void CharacterManager::set_CurrentCharacterIndex(int index) {
    engine::PlayerPrefs::SetInt(CURRENT_CHARACTER_KEY, index);
    engine::PlayerPrefs::Save();
}

}  // namespace _Vantrel
