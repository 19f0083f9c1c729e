/*
 * Pays a fixed amount into a currency on a repeating timer. Both Initialize forms store the
 * currency and go through UpdateGainRate, which creates or retunes the timer; Tick drives it and
 * each expiry runs ConstantGain. Until a rate has been accepted there is no timer and Tick does
 * nothing.
 */
#include "Scripts/TowerDefense/Economy/CurrencyGainer.h"

#include "engine/core/Exceptions.h"

namespace TowerDefense::Economy {

void CurrencyGainer::Initialize(Core::Economy::Currency& currencyController) {
    m_Currency = &currencyController;
    UpdateGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Core::Economy::Currency& currencyController, int addition,
                                float rate) {
    constantCurrencyAddition = addition;
    constantCurrencyGainRate = rate;
    m_Currency = &currencyController;
    UpdateGainRate(rate);
}

void CurrencyGainer::UpdateGainRate(float currencyGainRate) {
    constantCurrencyGainRate = currencyGainRate;
    if (currencyGainRate < 0) {
        throw engine::ArgumentOutOfRangeException("currencyGainRate");
    }
    // A rate of 4 gives a period of 0.25 seconds; a rate of 0 gives an infinite one.
    const float period = 1 / currencyGainRate;
    if (m_GainTimer)
        m_GainTimer->SetTime(period);
    else
        m_GainTimer =
            std::make_unique<Core::Utilities::RepeatingTimer>(period, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float deltaTime) {
    if (m_GainTimer)
        m_GainTimer->Tick(deltaTime);
}

void CurrencyGainer::ConstantGain() {
    if (m_Currency == nullptr)
        return;
    // The balance is read again after the payment, so the event reports the change that really
    // took place.
    const int previous = m_Currency->currentCurrency();
    m_Currency->AddCurrency(constantCurrencyAddition);
    currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
}

}  // namespace TowerDefense::Economy
