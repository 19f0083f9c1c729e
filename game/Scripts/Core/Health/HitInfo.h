#pragma once
// A health change together with the world point where the hit landed.

#include "Scripts/Core/Health/HealthChangeInfo.h"

#include "engine/core/Math.h"

namespace Core::Health {

class HitInfo {
public:
    HitInfo(const HealthChangeInfo& info, engine::Vector3 damagePoint)
        : m_HealthChangeInfo(info), m_DamagePoint(damagePoint) {}

    const HealthChangeInfo& healthChangeInfo() const { return m_HealthChangeInfo; }
    engine::Vector3 damagePoint() const { return m_DamagePoint; }

private:
    HealthChangeInfo m_HealthChangeInfo;
    engine::Vector3 m_DamagePoint;
};

}  // namespace Core::Health
