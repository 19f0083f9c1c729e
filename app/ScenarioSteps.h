#pragma once
// What each scenario step reads into: one struct a step. Its name, its grammar, how it reads and
// how it runs sit together in its row (see StepRow in Scenario.h): the steps every scene meets
// in Steps.cpp, the mouse, finger and hold steps in InputSteps.cpp, the steps of one mode in
// that mode's file, which declares its structs in its own header.

#include "ScenarioLives.h"
#include "ScenarioRunnerCoins.h"
#include "ScenarioTowers.h"

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

#include <string>
#include <variant>

namespace app::steps {

struct Click {
    std::string text;
};
struct Key {
    engine::KeyCode key = engine::KeyCode::None;
};
struct Wait {
    double seconds = 0;
};
struct WaitUntil {
    /// The text it waits for.
    std::string shown;
    double seconds = 0;
};
struct Frames {
    int frames = 0;
};
struct Expect {
    std::string text;
};
struct ExpectScene {
    std::string scene;
};
struct Touch {
    std::string object;
};
struct Ads {
    bool ready = true;
};
struct Set {
    /// The control's object name and the value, as written.
    std::string control;
    std::string value;
};
struct Advance {
    double seconds = 0;
};

// The pointer steps: a screen point, the mouse button, the finger, the wheel's notches.
struct MouseDown {
    engine::Vector2 point;
    int button = engine::Input::kLeftButton;
};
struct MouseMove {
    engine::Vector2 point;
};
struct MouseUp {
    int button = engine::Input::kLeftButton;
};
struct Wheel {
    float notches = 0;
};
struct FingerDown {
    int finger = 0;
    engine::Vector2 point;
};
struct FingerMove {
    int finger = 0;
    engine::Vector2 point;
};
struct FingerUp {
    int finger = 0;
};
struct Hold {
    engine::KeyCode key = engine::KeyCode::None;
    double seconds = 0;
};
struct Tap {
    std::string object;
};
struct Drag {
    /// The object, and the object it goes to (empty for the screen point).
    std::string object;
    std::string target;
    engine::Vector2 point;
};

}  // namespace app::steps

namespace app {

/// A step's own data, whichever step it is.
using StepAction =
    std::variant<steps::Click, steps::Key, steps::Wait, steps::WaitUntil, steps::Frames,
                 steps::Expect, steps::ExpectScene, steps::Touch, steps::Ads, steps::Set,
                 steps::Advance, steps::MouseDown, steps::MouseMove, steps::MouseUp, steps::Wheel,
                 steps::FingerDown, steps::FingerMove, steps::FingerUp, steps::Hold, steps::Tap,
                 steps::Drag, steps::Lives, steps::RunnerCoins, steps::Tower, steps::Upgrade,
                 steps::Sell>;

}  // namespace app
