#pragma once
// What the engine's own sources share: the guard every step runs in, and small helpers.

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace engine {
namespace detail {
// Float frame times add up with rounding; a wait due within this much counts as due.
inline constexpr double kTimeEpsilon = 1e-6;

/// Makes what was fed to Input since the last frame what this frame reads.
void BeginInputFrame();

/// The part of the segment from `start` along `move` (fractions 0 to 1) inside the box from
/// `lows` to `highs`, on as many axes as they have: from `enter` to `leave`; false when the
/// segment misses the box.
inline bool ClipSegment(std::span<const float> start, std::span<const float> move,
                        std::span<const float> lows, std::span<const float> highs, float& enter,
                        float& leave) {
    enter = 0;
    leave = 1;
    for (std::size_t axis = 0; axis < start.size(); ++axis) {
        if (std::fabs(move[axis]) < 1e-9f) {
            if (start[axis] < lows[axis] || start[axis] > highs[axis])
                return false;
            continue;
        }
        float t0 = (lows[axis] - start[axis]) / move[axis];
        float t1 = (highs[axis] - start[axis]) / move[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

/// The engine an object belongs to, through its scene: what engine code that has an object in
/// hand reaches its subsystems by.
inline Engine& EngineOf(const GameObject& object) {
    return object.scene()->engine();
}
inline Engine& EngineOf(const Component& component) {
    return EngineOf(component.gameObject());
}

/// Whether the object or one of its parents is scheduled for destruction.
inline bool IsDoomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyScheduled())
            return true;
    }
    return false;
}

/// Runs one of the component's steps inside the guard, which names the step and the component.
template <class F>
void Call(Component& c, const char* step, F&& f) {
    Guarded([&] { return fmt::format("{} of {}", step, c.DebugName()); }, std::forward<F>(f));
}
}  // namespace detail

}  // namespace engine
