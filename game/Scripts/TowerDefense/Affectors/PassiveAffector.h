#pragma once
// An affector that acts on whatever is in its range without firing: its range is its
// targetter's.

#include "Scripts/TowerDefense/Affectors/Affector.h"
#include "Scripts/TowerDefense/Targetting/Targetter.h"
#include "Scripts/TowerDefense/Towers/ITowerRadiusProvider.h"

#include "engine/core/Object.h"
#include "engine/ui/Color.h"

namespace TowerDefense::Affectors {

class PassiveAffector : public Affector, public Towers::ITowerRadiusProvider {
public:
    engine::Color radiusEffectColor{1, 1, 1, 1};
    engine::Ref<Targetting::Targetter> towerTargetter;

    float effectRadius() const override;
    engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }
};

}  // namespace TowerDefense::Affectors
