#pragma once
// Shows a floating damage number where its object stands.

#include "engine/core/Component.h"
#include "engine/packages/DamageNumbers.h"

class SpawnDamagerNumbers : public engine::Component {
public:
    engine::Ref<engine::DamageNumber> numberTemplate;

    void SpawnNumber(float number);
};
