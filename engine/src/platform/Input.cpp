// Input: what is fed between frames becomes, at the start of the next frame, what that whole
// frame reads.
#include "core/EngineInternal.h"
#include "platform/PlatformState.h"

#include "engine/platform/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kKeyCount = detail::InputState::kKeyCount;
using Finger = detail::InputState::Finger;
using Fed = detail::InputState::Fed;
using Frame = detail::InputState::Frame;
using detail::InputState;

InputState& State() {
    return detail::CurrentPlatform().input;
}

constexpr std::pair<std::string_view, KeyCode> kNames[] = {
    {"Escape", KeyCode::Escape},
    {"Return", KeyCode::Return},
    {"Space", KeyCode::Space},
    {"Alpha0", KeyCode::Alpha0},
    {"Alpha1", KeyCode::Alpha1},
    {"Alpha2", KeyCode::Alpha2},
    {"Alpha3", KeyCode::Alpha3},
    {"Alpha4", KeyCode::Alpha4},
    {"Alpha5", KeyCode::Alpha5},
    {"Alpha6", KeyCode::Alpha6},
    {"Alpha7", KeyCode::Alpha7},
    {"Alpha8", KeyCode::Alpha8},
    {"Alpha9", KeyCode::Alpha9},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
};

/// The key's slot; nothing for KeyCode::None or a value outside the enumeration.
std::optional<std::size_t> KeySlot(KeyCode key) {
    // A negative value becomes a huge index here, so the single upper bound below catches it too.
    const auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= kKeyCount)
        return std::nullopt;
    return i;
}

std::optional<std::size_t> ButtonSlot(int button) {
    if (button < 0 || button >= Input::kMouseButtons)
        return std::nullopt;
    return static_cast<std::size_t>(button);
}

bool IsLift(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

/// The touch that acts as the left mouse button this frame, if any.
const Touch* MouseTouch() {
    const InputState& state = State();
    // Touches keep the order in which the fingers came down, so the mouse follows the oldest
    // finger; once that one is gone, the next takes its place.
    if (!state.simulateMouseWithTouches || state.frame.touches.empty())
        return nullptr;
    return &state.frame.touches.front();
}

// The pointer leads into the fed list and holds only until a finger is added or erased.
Finger* FindFinger(int fingerId) {
    auto& fingers = State().fed.fingers;
    const auto found = std::find_if(fingers.begin(), fingers.end(),
                                    [fingerId](const Finger& f) { return f.id == fingerId; });
    return found == fingers.end() ? nullptr : &*found;
}

/// The finger when it is down and not lifted yet.
Finger* FindDownFinger(int fingerId) {
    // A released finger stays in the list until a frame has reported its lift, so being found is
    // not enough.
    Finger* finger = FindFinger(fingerId);
    return finger && !finger->released ? finger : nullptr;
}

}  // namespace

namespace detail {

// Turns the fed state into the state the queries read. Taps and scroll are used up here, while
// held keys, buttons, the mouse position and fingers that are still down carry over until they are
// fed again.
void BeginInputFrame() {
    Fed& fed = State().fed;
    Frame& now = State().frame;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        // A press fed for one frame is a press of its own, even right after another.
        now.down[k] = fed.tapped[k] || (fed.held[k] && !now.held[k]);
        // Must come after the line above, which needs the last frame's held value. A key fed as
        // held gives down and held in the first frame, then held alone.
        now.held[k] = fed.held[k] || fed.tapped[k];
    }
    fed.tapped = {};
    // The old values are saved before they are overwritten, because the down, up and axis queries
    // compare the two. Only the state at the start of a frame counts: a button pressed and
    // released between two frames leaves no trace.
    now.buttonsBefore = now.buttons;
    now.buttons = fed.buttons;
    now.mouseBefore = now.mouse;
    now.mouse = fed.mouse;
    now.scroll = std::exchange(fed.scroll, 0.0f);

    // Built as a separate list, since the search below still needs the last frame's touches.
    std::vector<Touch> touches;
    touches.reserve(fed.fingers.size());
    for (Finger& finger : fed.fingers) {
        // A touch that lifted last frame is not continued. Its id may have been pressed again
        // since, and that press has to start as Began with no movement.
        const auto before = std::find_if(
            now.touches.begin(), now.touches.end(),
            [&finger](const Touch& t) { return t.fingerId == finger.id && !IsLift(t.phase); });
        Touch touch{finger.id, finger.position, {}, TouchPhase::Began};
        if (before != now.touches.end()) {
            touch.deltaPosition = finger.position - before->position;
            if (finger.released)
                touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            else
                touch.phase =
                    touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // A finger lifted before any frame saw it come down begins now and lifts next frame.
        touches.push_back(touch);
    }
    // Goes by the reported phase, not by the released flag. A finger pressed and released between
    // two frames is reported as Began and kept, then as Ended in the next frame and erased, which
    // frees its id for PressTouch.
    std::erase_if(fed.fingers, [&touches](const Finger& finger) {
        return std::any_of(touches.begin(), touches.end(), [&finger](const Touch& t) {
            return t.fingerId == finger.id && IsLift(t.phase);
        });
    });
    now.touches = std::move(touches);
}

}  // namespace detail

// Names must match exactly, case included. An unknown one gives KeyCode::None, for which GetKey is
// false and the feeding methods do nothing.
KeyCode KeyCodeFromName(std::string_view name) {
    for (const auto& [text, key] : kNames) {
        if (text == name)
            return key;
    }
    return KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
    const auto slot = KeySlot(key);
    return slot && State().frame.held[*slot];
}

bool Input::GetKeyDown(KeyCode key) {
    const auto slot = KeySlot(key);
    return slot && State().frame.down[*slot];
}

// Mouse buttons count as well and, through GetMouseButton, so does a touch that acts as the left
// one.
bool Input::anyKey() {
    const Frame& now = State().frame;
    if (std::find(now.held.begin(), now.held.end(), true) != now.held.end())
        return true;
    for (int button = 0; button < kMouseButtons; ++button) {
        if (GetMouseButton(button))
            return true;
    }
    return false;
}

Vector3 Input::mousePosition() {
    if (const Touch* touch = MouseTouch())
        return {touch->position.x, touch->position.y, 0};
    return State().frame.mouse;
}

bool Input::GetMouseButton(int button) {
    const auto slot = ButtonSlot(button);
    if (!slot)
        return false;
    const Touch* touch = button == kLeftButton ? MouseTouch() : nullptr;
    // In the frame of its lift a touch is still listed but no longer counts as held, so this turns
    // false just as GetMouseButtonUp turns true.
    return State().frame.buttons[*slot] || (touch && !IsLift(touch->phase));
}

bool Input::GetMouseButtonDown(int button) {
    const auto slot = ButtonSlot(button);
    if (!slot)
        return false;
    const Frame& now = State().frame;
    const Touch* touch = button == kLeftButton ? MouseTouch() : nullptr;
    // The touch half needs no earlier frame: Began is reported for a single frame, even for a
    // finger that has already been lifted again.
    return (now.buttons[*slot] && !now.buttonsBefore[*slot]) ||
           (touch && touch->phase == TouchPhase::Began);
}

bool Input::GetMouseButtonUp(int button) {
    const auto slot = ButtonSlot(button);
    if (!slot)
        return false;
    const Frame& now = State().frame;
    const Touch* touch = button == kLeftButton ? MouseTouch() : nullptr;
    return (!now.buttons[*slot] && now.buttonsBefore[*slot]) || (touch && IsLift(touch->phase));
}

Vector2 Input::mouseScrollDelta() {
    return {0, State().frame.scroll};
}

bool Input::mousePresent() {
    return State().mousePresent;
}

int Input::touchCount() {
    return static_cast<int>(State().frame.touches.size());
}

// The index is a place in this frame's list, not a finger id: when an earlier finger goes, the
// later ones move down by one.
Touch Input::GetTouch(int index) {
    const auto& touches = State().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw ArgumentException(
            fmt::format("No touch {}: {} touches this frame", index, touches.size()), "index");
    }
    return touches[static_cast<std::size_t>(index)];
}

namespace {

/// The first touch of this frame, whether or not it drives the mouse.
const Touch* FirstTouch() {
    const auto& touches = State().frame.touches;
    return touches.empty() ? nullptr : &touches.front();
}

}  // namespace

// Any touch takes precedence over the mouse here, whatever simulateMouseWithTouches says. The
// mouse is read only in a frame without touches.
bool Input::GetPrimaryPointer() {
    if (const Touch* touch = FirstTouch())
        return !IsLift(touch->phase);
    return State().frame.buttons[kLeftButton];
}

bool Input::GetPrimaryPointerDown() {
    if (const Touch* touch = FirstTouch())
        return touch->phase == TouchPhase::Began;
    const Frame& now = State().frame;
    return now.buttons[kLeftButton] && !now.buttonsBefore[kLeftButton];
}

bool Input::GetPrimaryPointerUp() {
    // A lifted touch stays in the list for the frame of its lift, which is what lets the up be
    // seen here.
    if (const Touch* touch = FirstTouch())
        return IsLift(touch->phase);
    const Frame& now = State().frame;
    return !now.buttons[kLeftButton] && now.buttonsBefore[kLeftButton];
}

Vector2 Input::primaryPointerPosition() {
    if (const Touch* touch = FirstTouch())
        return touch->position;
    const Vector3 mouse = State().frame.mouse;
    return {mouse.x, mouse.y};
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X" || axisName == "Mouse Y") {
        const Touch* touch = MouseTouch();
        const Frame& now = State().frame;
        // A driving touch brings its own movement, which is zero in its first frame, so a new
        // touch far from the last position causes no jump.
        const Vector2 moved =
            touch ? touch->deltaPosition
                  : Vector2{now.mouse.x - now.mouseBefore.x, now.mouse.y - now.mouseBefore.y};
        return (axisName == "Mouse X" ? moved.x : moved.y) * kMouseAxisPerPixel;
    }
    if (axisName == "Mouse ScrollWheel")
        return State().frame.scroll;
    throw ArgumentException(fmt::format("Input axis '{}' is not set up", axisName), "axisName");
}

bool Input::simulateMouseWithTouches() {
    return State().simulateMouseWithTouches;
}

void Input::set_simulateMouseWithTouches(bool simulate) {
    State().simulateMouseWithTouches = simulate;
}

// Lasts one frame, and several calls for a key before that frame make one press.
void Input::PressForNextFrame(KeyCode key) {
    if (const auto slot = KeySlot(key))
        State().fed.tapped[*slot] = true;
}

void Input::SetHeld(KeyCode key, bool held) {
    if (const auto slot = KeySlot(key))
        State().fed.held[*slot] = held;
}

void Input::SetMousePosition(Vector3 position) {
    State().fed.mouse = position;
}

void Input::SetMouseButton(int button, bool held) {
    if (const auto slot = ButtonSlot(button))
        State().fed.buttons[*slot] = held;
}

// Adds up until the next frame: feeding 1 and then 2 gives a scroll of 3 there and 0 in the frame
// after.
void Input::ScrollForNextFrame(float notches) {
    State().fed.scroll += notches;
}

void Input::SetMousePresent(bool present) {
    State().mousePresent = present;
}

// Refuses an id that is still listed, which includes a released finger whose lift no frame has
// reported yet.
bool Input::PressTouch(int fingerId, Vector2 position) {
    if (FindFinger(fingerId))
        return false;
    State().fed.fingers.push_back({fingerId, position});
    return true;
}

bool Input::MoveTouch(int fingerId, Vector2 position) {
    Finger* finger = FindDownFinger(fingerId);
    if (!finger)
        return false;
    // Of several moves between two frames only the last position is seen, and deltaPosition spans
    // them all.
    finger->position = position;
    return true;
}

bool Input::ReleaseTouch(int fingerId, bool canceled) {
    Finger* finger = FindDownFinger(fingerId);
    if (!finger)
        return false;
    // Only marks the finger; BeginInputFrame reports the lift and erases it. A second release
    // finds no finger that is down, so the first value of canceled stands.
    finger->released = true;
    finger->canceled = canceled;
    return true;
}

// Drops the fed input, the current frame and the mouse settings together, so a key or button that
// was held ends without an up.
void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine
