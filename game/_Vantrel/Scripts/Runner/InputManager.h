#pragma once
// The runner's drag reader: turns the primary pointer's movement in each frame into two
// steering values in -1..1, so steering follows the pointer's speed, not how far it went.

#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace _Vantrel {

class InputManager : public engine::Component {
public:
    /// Pixels a frame for a full steering value when scene data gives none that divides.
    static constexpr float kDefaultSensitivity = 20;

    /// The first reader; later copies are left alone.
    static InputManager* Instance() { return s_Instance.get(); }

    engine::Vector2 startPos{};
    engine::Vector2 directionVec{};
    Direction direction = Direction::None;
    float touchX = 0;
    float touchY = 0;
    float sensitivityX = kDefaultSensitivity;
    float sensitivityY = kDefaultSensitivity;
    bool isPressed = false;
    engine::Vector2 prePos{};

    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<InputManager> s_Instance;
};

/// Banks and pitches the craft toward the drag.
class RotatePlayer : public engine::Component {
public:
    float forwardSpeed = 5;
    float reverseSpeed = 2;
    float turnRate = 80;

    void Update() override;

private:
    bool m_NoHubLogged = false;
};

}  // namespace _Vantrel
