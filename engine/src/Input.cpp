#include "engine/Input.h"

#include "engine/Time.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::W) + 1;

struct InputState {
    // The frame in which each key is pressed; a press belongs to exactly one frame.
    std::array<int, kKeyCount> pressedInFrame{};
    std::array<bool, kKeyCount> held{};
    Vector3 mouse{};
};

InputState& State() {
    static InputState state;
    return state;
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
    {"D", KeyCode::D},
    {"S", KeyCode::S},
    {"W", KeyCode::W},
};

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    for (const auto& [text, key] : kNames) {
        if (text == name)
            return key;
    }
    return KeyCode::None;
}

bool Input::GetKey(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return State().held[i] || GetKeyDown(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const int frame = State().pressedInFrame[static_cast<std::size_t>(key)];
    return key != KeyCode::None && frame != 0 && frame == Time::frameCount();
}

Vector3 Input::mousePosition() {
    return State().mouse;
}

void Input::PressForNextFrame(KeyCode key) {
    State().pressedInFrame[static_cast<std::size_t>(key)] = Time::frameCount() + 1;
}

void Input::SetHeld(KeyCode key, bool held) {
    State().held[static_cast<std::size_t>(key)] = held;
}

void Input::SetMousePosition(Vector3 position) {
    State().mouse = position;
}

}  // namespace engine
