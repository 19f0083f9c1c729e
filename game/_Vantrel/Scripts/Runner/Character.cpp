#include "_Vantrel/Scripts/Runner/Character.h"

#include "engine/Preferences.h"

#include <algorithm>
#include <cctype>

namespace _Vantrel {

void Character::Awake() {
    std::transform(characterName.begin(), characterName.end(), characterName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

bool Character::IsUnlocked() const {
    return isFree || engine::PlayerPrefs::GetInt(characterName, 0) == 1;
}

}  // namespace _Vantrel
