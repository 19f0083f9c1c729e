#pragma once
// Input as game code reads it: keys held and pressed this frame, and the pointer position.
// The scenario runner (and tests) feed it.

#include "engine/Math.h"

#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
};

/// The key of that name ("Escape", "Alpha1", "A"...), or KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);

struct Input {
    /// Held down this frame.
    static bool GetKey(KeyCode key);
    /// Pressed in this very frame.
    static bool GetKeyDown(KeyCode key);
    static Vector3 mousePosition();

    // Feeding input.
    /// Presses the key for the next frame only.
    static void PressForNextFrame(KeyCode key);
    static void SetHeld(KeyCode key, bool held);
    static void SetMousePosition(Vector3 position);
};

}  // namespace engine
