#pragma once
// Physics bodies. Only what game code reads so far: a body's linear velocity.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody : public Component {
public:
    Vector3 velocity() const { return m_Velocity; }
    void set_velocity(Vector3 v) { m_Velocity = v; }

private:
    Vector3 m_Velocity{};
};

}  // namespace engine
