#pragma once
// What a tower level or an attacking agent does to the world: attack, slow, earn. Each is set up
// with its owner's alignment and the layers it looks for enemies on.

#include "Scripts/Core/Health/IAlignmentProvider.h"

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <string>

namespace TowerDefense::Affectors {

/// A condition an affector asks before it acts.
using Filter = std::function<bool()>;

class Affector : public engine::Component {
public:
    std::string description;

    Core::Health::IAlignmentProvider* alignment() const { return m_Alignment; }
    engine::LayerMask enemyMask() const { return m_EnemyMask; }

    virtual void Initialize(Core::Health::IAlignmentProvider* affectorAlignment,
                            engine::LayerMask mask);
    /// All layers.
    virtual void Initialize(Core::Health::IAlignmentProvider* affectorAlignment);

protected:
    // Alignments are data assets, which live for the whole run.
    Core::Health::IAlignmentProvider* m_Alignment = nullptr;
    engine::LayerMask m_EnemyMask{engine::Physics::AllLayers};
};

}  // namespace TowerDefense::Affectors
