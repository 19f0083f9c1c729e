#pragma once
// Virtual cameras: the one of highest priority drives the view, following and looking at
// targets, and one with a look gain turns about what it follows by the look axes; the look
// axes they read, which game code may take over with a hook of its own.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <functional>
#include <string_view>

namespace engine {

class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<GameObject> Follow;
    Ref<GameObject> LookAt;
    /// Where the rig stands from the followed object, in the world's axes, before its turn.
    Vector3 followOffset{0, 0, -10};

    /// Degrees the rig turns about its followed object per unit of the look axes ("Mouse X"
    /// turns it round, "Mouse Y" up and down); 0 leaves it still.
    float lookGain = 0;
    /// The turn, in degrees: round the up axis within -180..180, and up and down within the
    /// limits below (positive raises the rig to look down).
    float pan = 0;
    float tilt = 0;
    float minTilt = -30;
    float maxTilt = 60;

    /// With a look gain: turns by the frame's look axes, then stands at the followed object's
    /// offset so turned, looking at its look-at target (or along the turn without one).
    void LateUpdate() override;
};

/// The look axes every virtual camera reads.
struct CameraInput {
    using AxisHook = std::function<float(std::string_view axisName)>;
    /// Replaces the hook installed before; it stays while the current engine runs.
    static void SetInputAxisHook(AxisHook hook);
    /// What the hook gives for the axis; without a hook, the input axis of that name.
    static float GetInputAxis(std::string_view axisName);
};

}  // namespace engine
