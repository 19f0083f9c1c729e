#pragma once
// A splash shown where something enters the water.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class WaterSplash : public engine::Component {
public:
    static constexpr int kWaterLayer = 20;

    /// The splash effect; it hides itself when it ends.
    engine::Ref<engine::GameObject> SplashPar;

    void OnTriggerEnter(engine::Collider& other) override;
};
