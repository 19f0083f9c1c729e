#pragma once
// The per-level currency: an amount with a change event. No bounds; arithmetic wraps as
// 32-bit integers.

#include "engine/core/Event.h"

namespace Core::Economy {

class Currency {
public:
    explicit Currency(int startingCurrency) { ChangeCurrency(startingCurrency); }
    virtual ~Currency() = default;
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    int currentCurrency() const { return m_CurrentCurrency; }

    /// Raised after every change of the amount, never when nothing changed.
    engine::Event<> currencyChanged;

    void AddCurrency(int increment) { ChangeCurrency(increment); }
    bool CanAfford(int cost) const { return m_CurrentCurrency >= cost; }
    /// Spends `cost` when affordable; otherwise changes nothing and returns false.
    bool TryPurchase(int cost);

protected:
    virtual void ChangeCurrency(int increment);

private:
    int m_CurrentCurrency = 0;
};

}  // namespace Core::Economy
