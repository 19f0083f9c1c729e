#pragma once
// A tower's or an agent's eyes: a trigger volume that keeps the valid targets inside it, picks
// the nearest at a fixed search interval, keeps it until it leaves or is removed, and turns a
// turret towards it (sweeping idly when it has none).

#include "Scripts/ActionGameFramework/Health/Targetable.h"
#include "Scripts/Core/Health/IAlignmentProvider.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListMemory.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

#include <memory_resource>
#include <vector>

namespace TowerDefense::Targetting {

class Targetter : public engine::Component {
public:
    using Targetable = ActionGameFramework::Health::Targetable;

    engine::Event<Targetable&> targetEntersRange;
    engine::Event<Targetable&> targetExitsRange;
    engine::Event<Targetable&> acquiredTarget;
    engine::Event<> lostTarget;

    /// The part that aims; may be empty.
    engine::Ref<engine::GameObject> turret;
    /// Lowest and highest pitch, degrees.
    engine::Vector2 turretXRotationRange{0, 359};
    bool onlyYTurretRotation = false;
    /// Seconds between searches.
    float searchRate = 0;
    float idleRotationSpeed = 39;
    float idleCorrectionTime = 2;
    /// The range: a sphere or a capsule trigger on this object.
    engine::Ref<engine::Collider> attachedCollider;
    float idleWaitTime = 2;
    /// Whom this targetter may pick (set by the attack affector); none: everyone.
    Core::Health::IAlignmentProvider* alignment = nullptr;

    /// The current target, or nullptr.
    Targetable* GetTarget() const { return m_CurrrentTargetable.get(); }
    const std::pmr::vector<engine::Ref<Targetable>>& GetAllTargets() const {
        return m_TargetsInRange;
    }
    /// Starts afresh: no targets, no listeners, the turret straight.
    void ResetTargetter();
    /// The range collider's own radius (unscaled); 0 for any other shape.
    float effectRadius() const;

    /// The angle's remainder by 360, then brought into -180..180.
    static float Wrap180(float angle);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

protected:
    virtual bool IsTargetableValid(Targetable* targetable) const;
    /// The nearest live target in range, dropping the gone and the dead; later entries win ties.
    virtual Targetable* GetNearestTargetable();
    virtual void AimTurret();
    void OnTargetRemoved(Core::Health::DamageableBehaviour& target);

private:
    struct Watched {
        Core::Health::DamageableBehaviour* target;
        engine::Subscription removed;
    };
    void Watch(Targetable& target);
    void Unwatch(const Core::Health::DamageableBehaviour& target);

    // Sized by the crowd in range: their storage comes from the lists' shared pools.
    std::pmr::vector<engine::Ref<Targetable>> m_TargetsInRange{&engine::SharedListMemory()};
    std::pmr::vector<Watched> m_Watched{&engine::SharedListMemory()};
    float m_SearchTimer = 0;
    float m_WaitTimer = 0;
    engine::Ref<Targetable> m_CurrrentTargetable;
    float m_XRotationCorrectionTime = 0;
    bool m_HadTarget = false;
    float m_CurrentRotationSpeed = 0;
};

}  // namespace TowerDefense::Targetting
