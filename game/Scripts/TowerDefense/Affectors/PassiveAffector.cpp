/*
 * Takes the radius from the targetter on every call, and gives 0 without one.
 */
#include "Scripts/TowerDefense/Affectors/PassiveAffector.h"

namespace TowerDefense::Affectors {

float PassiveAffector::effectRadius() const {
    const Targetting::Targetter* range = towerTargetter.get();
    return range ? range->effectRadius() : 0;
}

}  // namespace TowerDefense::Affectors
