#pragma once
// Components that enemy scene data still places and that do nothing.

#include "engine/core/Component.h"

class EnemyAIStatesStub : public engine::Component {};

/// Its settings are read by nothing.
class EnemyContactDamager : public engine::Component {
public:
    float AttackDistance = 4;
    float AttackTime = 1;
    int DamageAmountMin = 5;
    int DamageAmountMax = 10;
};
