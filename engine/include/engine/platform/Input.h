#pragma once
// Input as game code reads it: keys, the mouse (position, buttons, wheel), touches and axes.
// The scenario runner (and tests) feed it; what they feed between two frames is what the
// next frame reads, all of that frame long, so "down this frame" and a touch's phase belong
// to exactly one frame.

#include "engine/core/Math.h"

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
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

/// The key of that name ("Escape", "Alpha1", "A"...), or KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen in this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// How far it moved since the last frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct Input {
    /// Mouse button numbers.
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;
    static constexpr int kMiddleButton = 2;
    static constexpr int kMouseButtons = 3;
    /// What the axes "Mouse X" and "Mouse Y" give per pixel the mouse moved in the frame.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    /// Held down this frame.
    static bool GetKey(KeyCode key);
    /// Pressed in this very frame.
    static bool GetKeyDown(KeyCode key);
    /// Some key or mouse button is held this frame.
    static bool anyKey();

    /// Where the mouse is, in screen pixels (z is 0). While touches drive the mouse (see
    /// simulateMouseWithTouches), where the first touch is.
    static Vector3 mousePosition();
    /// Held this frame; 0 left, 1 right, 2 middle (other numbers are never held).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// The wheel's turn in this frame, in notches: y up and away from the player.
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    /// The fingers on the screen this frame, in the order they came down.
    static int touchCount();
    /// Throws ArgumentException for an index outside 0 .. touchCount() - 1.
    static Touch GetTouch(int index);

    /// The primary pointer, which drags read: the first touch while a finger is on the screen
    /// (or lifts in this frame), else the mouse's left button and position.
    static bool GetPrimaryPointer();
    static bool GetPrimaryPointerDown();
    static bool GetPrimaryPointerUp();
    static Vector2 primaryPointerPosition();

    /// "Mouse X" and "Mouse Y": the mouse's movement in this frame, kMouseAxisPerPixel per
    /// pixel; "Mouse ScrollWheel": the wheel's notches in this frame. Throws
    /// ArgumentException for any other name.
    static float GetAxis(std::string_view axisName);

    /// Whether the first touch also acts as the left mouse button (on by default): its
    /// position is the mouse position, its movement the mouse's, and the button is held
    /// while it is down. Read each frame.
    static bool simulateMouseWithTouches();
    static void set_simulateMouseWithTouches(bool simulate);

    // Feeding input: each takes effect in the next frame.
    /// Presses the key for the next frame only.
    static void PressForNextFrame(KeyCode key);
    static void SetHeld(KeyCode key, bool held);
    static void SetMousePosition(Vector3 position);
    /// Presses or lets go of a mouse button (0, 1 or 2; others are ignored).
    static void SetMouseButton(int button, bool held);
    /// Turns the wheel by `notches` in the next frame only (turns add up until then).
    static void ScrollForNextFrame(float notches);
    static void SetMousePresent(bool present);
    /// Puts a finger down; false when that finger is down already.
    static bool PressTouch(int fingerId, Vector2 position);
    /// Moves a finger that is down; false when it is not.
    static bool MoveTouch(int fingerId, Vector2 position);
    /// Lifts a finger that is down (or, with `canceled`, lets the platform cancel its touch);
    /// false when it is not down.
    static bool ReleaseTouch(int fingerId, bool canceled = false);
    /// Forgets everything fed and read: no key, button or finger down, the mouse at 0, a mouse
    /// present, touches driving the mouse. Each new engine starts so.
    static void Reset();
};

}  // namespace engine
