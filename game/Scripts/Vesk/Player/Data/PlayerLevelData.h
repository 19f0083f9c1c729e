#pragma once
// One level of the player's level table: its price, its texts and the five ability values it
// writes into the animal's shared variables.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/packages/animal/Variables.h"

#include <string>

namespace Vesk::Player::Data {

class PlayerLevelData : public engine::Asset {
public:
    std::string description;
    std::string upgradeDescription;
    int cost = 0;
    /// Declared only: the table's sums use `cost`.
    int sell = 0;
    float attackValue = 10;
    float healthValue = 200;
    float regenerateRateValue = 2;
    float regenerateTimeValue = 10;
    float staminaValue = 100;
    engine::Ref<engine::animal::FloatVar> attackFloatVar;
    engine::Ref<engine::animal::FloatVar> healthFloatVar;
    engine::Ref<engine::animal::FloatVar> regenerateRateFloatVar;
    engine::Ref<engine::animal::FloatVar> regenerateTimeFloatVar;
    engine::Ref<engine::animal::FloatVar> staminaFloatVar;
    /// The level's model; nothing uses it yet.
    engine::Ref<engine::GameObject> wolfLevel;

    /// Writes the five values into their variables: attack, health, regeneration rate,
    /// regeneration time, stamina. A variable scene data left empty is passed over.
    void Initialize();
};

}  // namespace Vesk::Player::Data
