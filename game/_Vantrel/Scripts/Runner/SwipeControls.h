#pragma once
// Swipe readers and the movers they drive, for scene bindings, and a plain forward mover.
// The craft itself steers by the drag reader (InputManager.h).

#include "_Vantrel/Scripts/Runner/PlayerController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace _Vantrel {

enum class Swipes {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    TopLeft = 4,
    BottomLeft = 5,
    Right = 6,
    TopRight = 7,
    BottomRight = 8
};

/// Reads the first touch's swipe direction in viewport units, when Dir() is called.
class SwipeDirManager : public engine::Component {
public:
    static SwipeDirManager* Instance() { return s_Instance.get(); }

    engine::Vector2 startPos{};
    engine::Vector2 directionVec{};
    Direction direction = Direction::None;

    void Awake() override;
    void Dir();

private:
    static inline engine::Ref<SwipeDirManager> s_Instance;
};

/// Classifies the pointer's swipe into eight directions, when SwipeDetection() is called.
class SwipeManager : public engine::Component {
public:
    static SwipeManager* Instance() { return s_Instance.get(); }

    float minSwipeLength = 200;
    engine::Vector2 currentSwipe{};
    Swipes direction = Swipes::None;
    engine::Vector2 fingerStart{};
    engine::Vector2 fingerEnd{};

    void Awake() override;
    void SwipeDetection();

private:
    static inline engine::Ref<SwipeManager> s_Instance;
};

/// Flies forward at the craft's speed and slides the way the swipe goes.
class MoveBySwipeDirManager : public engine::Component {
public:
    Direction direction = Direction::None;

    void Update() override;
};

/// Tilts its object toward the swipe.
class RotateBySwipeDirManager : public engine::Component {
public:
    static RotateBySwipeDirManager* Instance() { return s_Instance.get(); }

    void Awake() override;
    void Rotate();

private:
    static inline engine::Ref<RotateBySwipeDirManager> s_Instance;
};

/// Flies forward at a set speed, faster for a while per speed item counted, and slides with
/// the drag, without limits.
class TargetController : public engine::Component {
public:
    int countItemSpeedUpTo = 0;
    int speed = 0;
    float timeLast = 0;
    int speedDefault = 0;

    void Start() override;
    void Update() override;

private:
    bool m_NoHubLogged = false;
};

}  // namespace _Vantrel
