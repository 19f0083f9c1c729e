#pragma once
// The scenario step that sets the runner's coins (ScenarioRunnerCoins.cpp holds its row).

namespace app::steps {

struct RunnerCoins {
    int coins = 0;
};

}  // namespace app::steps
