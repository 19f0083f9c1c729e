/*
 * Tells whether a runner character is unlocked and buys it with runner coins. The upper-cased name
 * is the preference key, so Awake must run before the first lookup, and characters sharing a name
 * share their unlock.
 */
#include "_Vantrel/Scripts/Runner/Character.h"

#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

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

bool Character::Unlock() {
    if (IsUnlocked())
        return true;
    CoinManager* coins = CoinManager::Instance();
    if (!coins) {
        engine::Log::Error(
            "[Runner] Unlocking a character needs the runner coin store, which is "
            "missing");
        return false;
    }
    if (coins->Coins() < price)
        return false;
    // The unlock is stored before the coins go, so an interruption between the two cannot take
    // coins for nothing.
    engine::PlayerPrefs::SetInt(characterName, 1);
    engine::PlayerPrefs::Save();
    coins->RemoveCoins(price);
    return true;
}

}  // namespace _Vantrel
