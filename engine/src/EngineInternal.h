#pragma once
// What the engine's own sources share: the guard every step runs in, and small helpers.

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace engine {
namespace detail {
// Float frame times add up with rounding; a wait due within this much counts as due.
inline constexpr double kTimeEpsilon = 1e-6;

/// Makes what was fed to Input since the last frame what this frame reads.
void BeginInputFrame();

/// Whether the object or one of its parents is scheduled for destruction.
inline bool IsDoomed(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().destroyScheduled())
            return true;
    }
    return false;
}
}  // namespace detail

template <class F>
void Engine::Call(Component& c, const char* step, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(fmt::format("{} of {}", step, c.DebugName()), std::current_exception());
    }
}

}  // namespace engine
