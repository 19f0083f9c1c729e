/*
 * Turns key presses into named actions and invokes the event bound to each name; other code can
 * call Raise directly.
 */
#include "engine/packages/animal/InputEvents.h"

namespace engine::animal {

bool InputEventListener::Raise(std::string_view action) {
    if (!isActiveAndEnabled())
        return false;
    const auto found = actions.find(action);
    if (found == actions.end())
        return false;
    found->second.Invoke();
    return true;
}

void InputEventListener::Update() {
    // By index: a handler may bind more keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (Input::GetKeyDown(keys[i].first)) {
            // Copied, since a handler that adds keys may move the stored string.
            const std::string action = keys[i].second;
            Raise(action);
        }
    }
}

}  // namespace engine::animal
