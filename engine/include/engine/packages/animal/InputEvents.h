#pragma once
// The animal character-controller package's input: the scene's input component and the
// player's input event listener, which a cutscene switches off and on.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Input.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::animal {

/// The scene's input component: while it is off, the player's character takes no input.
class SceneInput : public Component {};

/// The player's input event listener: it turns the player's keys and on-screen buttons into
/// the actions bound in scene data, only while it is switched on (enabled).
class InputEventListener : public Component {
public:
    /// The handlers of each action, by its name.
    std::map<std::string, EventList<>, std::less<>> actions;
    /// Keys that raise an action in the frame they are pressed.
    std::vector<std::pair<KeyCode, std::string>> keys;
    EventList<> OnInputEnabled;
    EventList<> OnInputDisabled;

    /// Raises the handlers of `action`; false, raising nothing, while switched off or for an
    /// action nothing is bound to.
    bool Raise(std::string_view action);

    void Update() override;
    void OnEnable() override { OnInputEnabled.Invoke(); }
    /// Not raised when it goes with its object.
    void OnDisable() override {
        if (alive())
            OnInputDisabled.Invoke();
    }
};

}  // namespace engine::animal
