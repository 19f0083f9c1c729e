/*
 * Checks a Currency through a table of short scenarios, each played on a fresh object. A row gives
 * a starting amount and an action, along with the answer, final amount and number of change
 * notifications it should lead to. The one test body subscribes to the currency's change event,
 * runs the action and compares all three results. The subscription must come before the action, or
 * changes would go uncounted. A new scenario needs only a new row.
 */
#include "Scripts/Core/Economy/Currency.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <vector>

namespace {
using Core::Economy::Currency;

// One row of the table: start and act are the input, while answer, amount and changes are what
// must come out. The name becomes part of the test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
struct CurrencyCase {
    const char* name;
    int start;
    std::function<bool(Currency&)> act;  // returns the operation's answer, or true
    bool answer;
    int amount;
    // How many times the change event is raised, not by how much the amount moves: adding 5 and
    // then 7 counts as 2.
    int changes;
};

// Cases print as their names in test listings.
void PrintTo(const CurrencyCase& c, std::ostream* os) {
    *os << c.name;
}

class CurrencyTest : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyTest, ChangesTheAmountAndRaisesOncePerChange) {
    const CurrencyCase& c = GetParam();
    Currency currency(c.start);
    // Handlers run after the amount is written.
    std::vector<int> seen;
    // The handler reads the amount back from the currency, so seen records what a listener would
    // find at the moment of the event.
    auto sub =
        currency.currencyChanged.Subscribe([&] { seen.push_back(currency.currentCurrency()); });

    EXPECT_EQ(c.act(currency), c.answer);
    EXPECT_EQ(currency.currentCurrency(), c.amount);
    EXPECT_EQ(static_cast<int>(seen.size()), c.changes);
    // Rows that expect no change leave seen empty, and calling back() on an empty vector is
    // undefined.
    if (!seen.empty()) {
        EXPECT_EQ(seen.back(), c.amount);
    }
}

// A purchase goes through when the amount is at least the cost, and it raises the event only if
// the amount moves. With 30, a cost of 30 leaves 0 and a cost of 31 is refused. With -5, even a
// cost of 0 is refused, because -5 is less than 0. A cost of -15 on 10 leaves 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyTest,
    ::testing::Values(CurrencyCase{"StartsAtTheStartingAmount", 250, [](Currency&) { return true; },
                                   true, 250, 0},
                      CurrencyCase{"AddingZeroRaisesNothing", 10,
                                   [](Currency& c) {
                                       c.AddCurrency(0);
                                       return true;
                                   },
                                   true, 10, 0},
                      CurrencyCase{"AddingANegativeAmountMayGoBelowZero", 10,
                                   [](Currency& c) {
                                       c.AddCurrency(-20);
                                       return true;
                                   },
                                   true, -10, 1},
                      CurrencyCase{"EachAdditionRaises", 0,
                                   [](Currency& c) {
                                       c.AddCurrency(5);
                                       c.AddCurrency(7);
                                       return true;
                                   },
                                   true, 12, 2},
                      CurrencyCase{"AdditionWrapsAs32BitInteger", INT_MAX,
                                   [](Currency& c) {
                                       // The sum is one past the largest int and comes out as
                                       // INT_MIN, so this addition does not saturate, and it still
                                       // counts as one change.
                                       c.AddCurrency(1);
                                       return true;
                                   },
                                   true, INT_MIN, 1},
                      CurrencyCase{"PurchaseOfTheWholeAmount", 30,
                                   [](Currency& c) { return c.TryPurchase(30); }, true, 0, 1},
                      CurrencyCase{"PurchaseBeyondTheAmountIsRefused", 30,
                                   [](Currency& c) { return c.TryPurchase(31); }, false, 30, 0},
                      CurrencyCase{"FreePurchaseChangesNothing", 30,
                                   [](Currency& c) { return c.TryPurchase(0); }, true, 30, 0},
                      CurrencyCase{"FreePurchaseIsRefusedInDebt", -5,
                                   [](Currency& c) { return c.TryPurchase(0); }, false, -5, 0},
                      CurrencyCase{"NegativeCostAddsToTheAmount", 10,
                                   [](Currency& c) { return c.TryPurchase(-15); }, true, 25, 1},
                      CurrencyCase{"CanAffordTheExactAmount", 30,
                                   [](Currency& c) { return c.CanAfford(30); }, true, 30, 0},
                      CurrencyCase{"CannotAffordMoreThanTheAmount", 30,
                                   [](Currency& c) { return c.CanAfford(31); }, false, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
