/*
 * Registers the `runner-coins` step, which sets the coins through the running coin store or, when
 * there is none yet, through the stored preference it will start from.
 */
#include "ScenarioRunnerCoins.h"

#include "ParseNumber.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

#include "_Vantrel/Scripts/Runner/CoinManager.h"

#include "engine/platform/Preferences.h"

#include <fmt/format.h>

namespace app {

std::vector<StepRow> RunnerCoinsStepRows() {
    return {
        // runner-coins N     sets the runner's coins (0 to 1,000,000), kept apart from the saved
        //                    coins
        StepRow::Of<steps::RunnerCoins>(
            "runner-coins", "a number of runner coins",
            [](const StepLine& line) {
                const auto coins = ParseNumber<int>(line.argument);
                // Checked while the script is read, so a number out of range stops the scenario
                // before its first step. 0 and 1000000 themselves are accepted.
                if (!coins || *coins < 0 || *coins > 1'000'000) {
                    throw ScenarioError(line.line, fmt::format("runner-coins takes a whole number "
                                                               "from 0 to 1000000, not '{}'",
                                                               Excerpt(line.argument)));
                }
                return steps::RunnerCoins{*coins};
            },
            [](ScenarioRunner&, const Step&, const steps::RunnerCoins& set) {
                // Before the store exists its stored coins are what it starts from.
                if (auto* store = _Vantrel::CoinManager::Instance())
                    store->AddCoins(set.coins - store->Coins());
                else
                    engine::PlayerPrefs::SetInt(_Vantrel::CoinManager::PPK_COINS, set.coins);
                // The step runs no frame, so a label that is redrawn by a frame needs a later step
                // to run one.
                return false;
            }),
    };
}

}  // namespace app
