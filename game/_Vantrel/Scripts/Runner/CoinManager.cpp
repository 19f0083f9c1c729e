/*
 * Holds the coin balance in memory and writes it through to the preference store on each add or
 * remove, then tells the listeners.
 */
#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "Scripts/Core/Economy/SaturatingMath.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"

namespace _Vantrel {

void CoinManager::Awake() {
    if (s_Instance && s_Instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    s_Instance = engine::Ref<CoinManager>(*this);
    engine::DontDestroyOnLoad(gameObject());
}

void CoinManager::Start() {
    Reset();
}

void CoinManager::AddCoins(int amount) {
    _coins = Core::Economy::SaturatingAdd(_coins, amount);
    Store();
}

void CoinManager::RemoveCoins(int amount) {
    _coins = Core::Economy::SaturatingSubtract(_coins, amount);
    Store();
}

void CoinManager::Store() {
    engine::PlayerPrefs::SetInt(PPK_COINS, _coins);
    CoinsUpdated.Raise(_coins);
}

// Takes initialCoins when nothing is stored. It raises no CoinsUpdated, so a display has to read
// Coins() for the loaded balance.
void CoinManager::Reset() {
    _coins = engine::PlayerPrefs::GetInt(PPK_COINS, initialCoins);
}

}  // namespace _Vantrel
