/*
 * Stores the alignment and mask; the short Initialize calls the virtual two-argument one, so a
 * derived class's override runs for both.
 */
#include "Scripts/TowerDefense/Affectors/Affector.h"

namespace TowerDefense::Affectors {

void Affector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment,
                          engine::LayerMask mask) {
    m_Alignment = affectorAlignment;
    m_EnemyMask = mask;
}

void Affector::Initialize(Core::Health::IAlignmentProvider* affectorAlignment) {
    Initialize(affectorAlignment, engine::LayerMask{engine::Physics::AllLayers});
}

}  // namespace TowerDefense::Affectors
