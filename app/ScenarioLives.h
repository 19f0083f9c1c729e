#pragma once
// The scenario step that sets the saved lives (ScenarioLives.cpp holds its row).

namespace app::steps {

struct Lives {
    int lives = 0;
};

}  // namespace app::steps
