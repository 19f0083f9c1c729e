#pragma once
// A component of a spawned hit object that wants to know the hit that created it.

#include "Scripts/Core/Health/HitInfo.h"

#include "engine/core/Component.h"

namespace ActionGameFramework::Spawning {

class HitObject : public engine::Component {
public:
    virtual void SetHitInfo(const Core::Health::HitInfo& hitInfo) = 0;
};

}  // namespace ActionGameFramework::Spawning
