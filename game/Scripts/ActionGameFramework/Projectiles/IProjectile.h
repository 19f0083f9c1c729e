#pragma once
// A flying attack: put at a start point and given a velocity, then moved by the physics step.

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace ActionGameFramework::Projectiles {

enum class BallisticArcHeight { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };
enum class BallisticFireMode { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

class IProjectile {
public:
    virtual ~IProjectile() = default;

    /// Raised each time the projectile is fired (its pooled effects follow it).
    engine::Event<> fired;

    virtual void FireAtPoint(engine::Vector3 startPoint, engine::Vector3 targetPoint) = 0;
    virtual void FireInDirection(engine::Vector3 startPoint, engine::Vector3 fireVector) = 0;
    virtual void FireAtVelocity(engine::Vector3 startPoint, engine::Vector3 fireVelocity) = 0;
};

}  // namespace ActionGameFramework::Projectiles
