#pragma once
// A splash shown where something enters the water.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class WaterSplash : public engine::Component {
public:
    static constexpr int kWaterLayer = 20;

    /// The splash effect; it hides itself when it ends.
    engine::Ref<engine::GameObject> SplashPar;

    void OnTriggerEnter(engine::Collider& other) override;
};
