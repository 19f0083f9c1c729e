#pragma once
// What the gesture recogniser tells its listeners about a pointer. The recogniser creates and
// owns the records and hands them out by reference; positions are screen pixels from the
// bottom-left.

#include "engine/core/Math.h"

namespace Core::Input {

struct PointerInfo {
    virtual ~PointerInfo() = default;

    engine::Vector2 currentPosition;
    engine::Vector2 previousPosition;
    engine::Vector2 delta;
    bool startedOverUI = false;
};

/// The mouse cursor itself.
struct MouseCursorInfo : PointerInfo {};

/// A pointer that is pressed and let go: a mouse button or a finger.
struct PointerActionInfo : PointerInfo {
    engine::Vector2 startPosition;
    /// Pixels per frame, smoothed over the last moves.
    engine::Vector2 flickVelocity;
    /// Pixels moved since the press.
    float totalMovement = 0;
    /// Real seconds since start-up at the press.
    float startTime = 0;
    bool isDrag = false;
    bool isHold = false;
    /// A hold that became a drag.
    bool wasHold = false;
};

struct TouchInfo : PointerActionInfo {
    /// The platform's finger id.
    int touchId = 0;
};

struct MouseButtonInfo : PointerActionInfo {
    bool isDown = false;
    /// 0 left, 1 right, 2 middle.
    int mouseButtonId = 0;
};

struct WheelInfo {
    float zoomAmount = 0;
};

/// The first two fingers on the screen.
struct PinchInfo {
    TouchInfo* touch1 = nullptr;
    TouchInfo* touch2 = nullptr;
};

}  // namespace Core::Input
