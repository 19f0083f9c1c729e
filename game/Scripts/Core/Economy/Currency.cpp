/*
 * Keeps the amount by wrapping additions, with spending applied as a negated increment through the
 * same virtual ChangeCurrency as income.
 */
#include "Scripts/Core/Economy/Currency.h"

#include <cstdint>

namespace Core::Economy {
namespace {
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int WrappingNegate(int a) {
    // Unsigned arithmetic keeps this defined for the smallest int, which negates to itself.
    return static_cast<int>(0u - static_cast<std::uint32_t>(a));
}
}  // namespace

bool Currency::TryPurchase(int cost) {
    if (!CanAfford(cost))
        return false;
    ChangeCurrency(WrappingNegate(cost));
    return true;
}

void Currency::ChangeCurrency(int increment) {
    if (increment == 0)
        return;
    m_CurrentCurrency = WrappingAdd(m_CurrentCurrency, increment);
    currencyChanged.Raise();
}

}  // namespace Core::Economy
