#pragma once
// Timed income into a level currency: a fixed amount at a fixed rate, paid while its owner
// ticks it.

#include "Scripts/Core/Economy/Currency.h"
#include "Scripts/Core/Utilities/Timer.h"

#include "engine/core/Event.h"

#include <cstdlib>
#include <memory>

namespace TowerDefense::Economy {

struct CurrencyChangeInfo {
    int previousCurrency;
    int currentCurrency;
    int difference;
    int absoluteDifference;

    CurrencyChangeInfo(int previous, int current)
        : previousCurrency(previous),
          currentCurrency(current),
          difference(current - previous),
          absoluteDifference(std::abs(current - previous)) {}
};

class CurrencyGainer {
public:
    int constantCurrencyAddition = 0;
    /// Gains per second.
    float constantCurrencyGainRate = 0;
    /// Raised after every gain, also one of 0.
    engine::Event<const CurrencyChangeInfo&> currencyChanged;

    Core::Economy::Currency* currency() const { return m_Currency; }

    void Initialize(Core::Economy::Currency& currencyController);
    void Initialize(Core::Economy::Currency& currencyController, int addition, float rate);
    /// Sets the rate and the timer's period (1 / rate; a rate of 0 never pays). A negative rate
    /// is kept but refused with an argument-out-of-range error naming "currencyGainRate".
    void UpdateGainRate(float currencyGainRate);
    void Tick(float deltaTime);

private:
    void ConstantGain();

    Core::Economy::Currency* m_Currency = nullptr;
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_GainTimer;
};

}  // namespace TowerDefense::Economy
