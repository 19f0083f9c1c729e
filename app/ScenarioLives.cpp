/*
 * Registers the `lives` step: its reader checks the number while the script is parsed, and its
 * runner hands it to the game's save manager.
 */
#include "ScenarioLives.h"

#include "ParseNumber.h"
#include "Scenario.h"
#include "ScenarioRunner.h"

#include "Scripts/TowerDefense/Game/GameManager.h"

#include <fmt/format.h>

namespace app {

std::vector<StepRow> LivesStepRows() {
    return {
        // lives N            sets the saved lives (0 to 10): nothing in the game spends lives
        StepRow::Of<steps::Lives>(
            "lives", "a number of lives",
            [](const StepLine& line) {
                // A bad number throws ScenarioError while the script is being read, before any
                // step has run. Both ends of the range are allowed, so 0 and 10 pass and 11 does
                // not.
                const auto lives = ParseNumber<int>(line.argument);
                if (!lives || *lives < 0 || *lives > 10) {
                    throw ScenarioError(
                        line.line, fmt::format("lives takes a whole number from 0 to 10, not '{}'",
                                               Excerpt(line.argument)));
                }
                return steps::Lives{*lives};
            },
            [](ScenarioRunner&, const Step&, const steps::Lives& lives) {
                auto* save = TowerDefense::Game::GameManager::instance();
                // Whether the manager exists is known only at run time, so this is a StepFailure,
                // which ends the run with a report of the screen.
                if (!save)
                    throw StepFailure("no save-data manager holds the lives");
                save->set_lifeCurrency(lives.lives);
                // No frame runs here; the next step starts in the same frame.
                return false;
            }),
    };
}

}  // namespace app
