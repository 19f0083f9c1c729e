#pragma once
// Virtual cameras: the one of highest priority drives the view, following and looking at
// targets; and the look axes they read, which game code may take over with a hook of its own.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string_view>

namespace engine {

class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<GameObject> Follow;
    Ref<GameObject> LookAt;
    /// Where the rig stands from the followed object, in the world's axes.
    Vector3 followOffset{0, 0, -10};
};

/// The look axes every virtual camera reads.
struct CameraInput {
    using AxisHook = std::function<float(std::string_view axisName)>;
    /// Replaces the hook installed before; it stays for the rest of the run.
    static void SetInputAxisHook(AxisHook hook);
    /// What the hook gives for the axis; without a hook, the input axis of that name.
    static float GetInputAxis(std::string_view axisName);
};

}  // namespace engine
