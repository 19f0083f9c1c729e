#pragma once
// The runner's coins, kept in the preference store apart from the save file's coins (the two
// are never exchanged). Long-lived: the first store stays, a newcomer is destroyed at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace _Vantrel {

class CoinManager : public engine::Component {
public:
    static constexpr const char* PPK_COINS = "QORVA_COINS";

    static CoinManager* Instance() { return s_Instance.get(); }

    /// Raised on every change, with the new balance.
    static inline engine::Event<int> CoinsUpdated;

    /// Coins of a player with nothing stored.
    int initialCoins = 0;

    int Coins() const { return _coins; }

    void Awake() override;
    void Start() override;

    void AddCoins(int amount);
    /// No lower limit: the caller checks the price first.
    void RemoveCoins(int amount);
    void Reset();

private:
    void Store();

    static inline engine::Ref<CoinManager> s_Instance;

    int _coins = 0;
};

}  // namespace _Vantrel
