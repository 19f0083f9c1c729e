#include "WaterSplash.h"

#include "engine/Physics.h"

void WaterSplash::OnTriggerEnter(engine::Collider& other) {
    if (!SplashPar)
        return;
    if (other.gameObject().layer() == kWaterLayer)
        SplashPar->transform().set_position(other.transform().position());
    SplashPar->SetActive(true);
}
